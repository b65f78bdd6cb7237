/*
 * Renders the notes of a sound into samples, one after another, and writes them to disk behind a
 * WAV header. A single noise generator runs through the whole sound, so a second noise note
 * continues the sequence instead of repeating the first.
 */
#include "assets/generator/tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace mw::assetgen {
namespace {

constexpr double fade_ms = 5;  // linear fade in and out of every note, against clicks

// Deterministic noise: a 32-bit linear congruential generator seeded from the sound's name.
struct Noise {
  std::uint32_t state;
  // Reading the name as unsigned char gives the same seed whether plain char is signed or not.
  explicit Noise(const std::string& name) : state(2166136261u) {
    for (unsigned char c : name) state = (state ^ c) * 16777619u;
  }
  // Drops the low 8 bits, the least random ones of such a generator, and scales the other 24 to
  // the range from -1 up to but not including 1.
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1;
  }
};

// Expects a phase from 0 up to but not including 1. The triangle starts at 1, falls to -1 at phase
// 0.5 and climbs back. Noise ignores the phase, so a note's frequencies do not affect it.
double wave_at(Note::Wave wave, double phase, Noise& noise) {
  switch (wave) {
    case Note::Wave::sine: return std::sin(2 * std::numbers::pi * phase);
    case Note::Wave::square: return phase < 0.5 ? 1 : -1;
    case Note::Wave::triangle: return 4 * std::fabs(phase - 0.5) - 1;
    case Note::Wave::saw: return 2 * phase - 1;
    case Note::Wave::noise: return noise.next();
  }
  return 0;
}

std::vector<std::int16_t> synthesise(const SoundSource& sound) {
  std::vector<std::int16_t> out;
  Noise noise(sound.name);
  for (const Note& n : sound.notes) {
    // Notes are at most ten minutes long, so the sample count fits an int.
    int count = static_cast<int>(std::lround(n.ms * tone_sample_rate / 1000));
    // Normally 120 samples. A note under 10 ms splits its length between both fades: 4 ms is 96
    // samples, 48 each way.
    double fade = std::min(fade_ms * tone_sample_rate / 1000, count / 2.0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / count;
      double envelope = std::min({1.0, (i + 1) / fade, (count - i) / fade});
      double v = wave_at(n.wave, phase, noise) * envelope * n.volume * sound.volume;
      // Clamping first makes a too loud note clip instead of overflowing 16 bits.
      out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
      // Adding up the phase step by step keeps a sweep free of jumps. Halfway from 440 to 880 the
      // step is 660 / 24000 = 0.0275.
      phase += (n.freq + (n.to_freq - n.freq) * t) / tone_sample_rate;
      phase -= std::floor(phase);
    }
  }
  return out;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the host.
void put_u32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xFF));
}
void put_u16(std::ofstream& out, std::uint32_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>(v >> 8 & 0xFF));
}

}  // namespace

void write_tone_wav(const SoundSource& sound, const std::string& path) {
  std::vector<std::int16_t> samples = synthesise(sound);
  auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples.
  put_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, tone_sample_rate);
  put_u32(out, tone_sample_rate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (std::int16_t s : samples) put_u16(out, static_cast<std::uint16_t>(s));
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace mw::assetgen
