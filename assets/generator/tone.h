#pragma once
// Synthesises a sound source (notes of simple waveforms) into a 16-bit mono PCM WAV file.
#include <string>

#include "assets/generator/source.h"

namespace mw::assetgen {

constexpr int tone_sample_rate = 24000;  // 24 samples a millisecond: lengths come out exact

void write_tone_wav(const SoundSource& sound, const std::string& path);

}  // namespace mw::assetgen
