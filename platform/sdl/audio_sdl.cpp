#include "platform/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/null/audio_null.h"
#include "platform/pack/wav.h"
#include "platform/services/audio_passes.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/services/log.h"

namespace mw {
namespace {

constexpr int device_rate = 44100;
constexpr int device_channels = 2;
constexpr int device_buffer_frames = 1024;

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// What the opened device plays: decoded chunks are in this format.
struct DeviceSpec {
  int rate;
  std::uint32_t frame_bytes;  // one sample frame, all channels
};

void close_device() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::vector<unsigned char>> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

class SdlAudio;
// The backend that owns the open device. The mixer calls the finished callback with its
// own lock held, and the pointer changes only around (un)registering that callback, which
// takes the same lock.
SdlAudio* g_open = nullptr;

class SdlAudio final : public Audio {
 public:
  SdlAudio(SoundLookup lookup, DeviceSpec spec);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int play(std::string_view sound_class, double start_ms, double volume) override;
  void stop(int channel) override;
  void set_channel_volume(int channel, double volume) override;
  double channel_volume(int channel) const override;
  bool is_playing(int channel) const override;
  double position_ms(int channel) const override;
  void set_completion_handler(CompletionHandler handler) override { passes_.set_handler(std::move(handler)); }
  void set_master_volume(double volume) override;
  double master_volume() const override { return master_volume_; }
  // The device keeps its own time.
  void tick() override {}

  // Mixer thread, or inside Mix_HaltChannel.
  void channel_finished(int slot);

 private:
  using Clock = std::chrono::steady_clock;

  struct Slot {
    int pass = 0;  // guarded by mutex_, since the finished callback clears it; 0 when free
    double volume = 0;
    double start_ms = 0;   // where the pass began, on a sample frame
    double length_ms = 0;  // of the whole sound
    Clock::time_point started;
    Mix_Chunk view{};  // the part of a decoded sound this pass plays; the mixer reads it while playing
  };

  // The decoded sound of a file, loaded on first use; nullptr when it cannot be played.
  const Mix_Chunk* chunk_for(const std::string& file);
  ChunkPtr load(const std::string& file, std::string& why) const;
  // Index of the slot holding the pass (0 finds a free slot), or -1.
  int slot_of(int pass) const;
  int slot_of_locked(int pass) const;
  int playing_slot(int channel) const { return channel > 0 ? slot_of(channel) : -1; }
  void apply_volume(int slot);
  Slot& at(int slot) { return slots_[static_cast<std::size_t>(slot)]; }
  const Slot& at(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

  SoundLookup lookup_;
  DeviceSpec spec_;
  AudioPasses passes_;
  mutable std::mutex mutex_;
  std::array<Slot, channel_count> slots_{};
  std::map<std::string, ChunkPtr, std::less<>> chunks_;
  double master_volume_ = 1;
};

void on_channel_finished(int slot) {
  if (g_open != nullptr) g_open->channel_finished(slot);
}

SdlAudio::SdlAudio(SoundLookup lookup, DeviceSpec spec) : lookup_(std::move(lookup)), spec_(spec) {
  g_open = this;
  Mix_ChannelFinished(on_channel_finished);
}

SdlAudio::~SdlAudio() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  g_open = nullptr;
  chunks_.clear();
  close_device();
}

ChunkPtr SdlAudio::load(const std::string& file, std::string& why) const {
  std::optional<std::vector<unsigned char>> bytes = read_file(file);
  if (!bytes) {
    why = "cannot read the file";
    return nullptr;
  }
  // The decoder only ever sees WAV files whose header we have checked.
  if (bytes->size() >= 4 && std::memcmp(bytes->data(), "RIFF", 4) == 0) {
    WavRead wav = read_wav_header(*bytes);
    if (!wav.header) {
      why = wav.error;
      return nullptr;
    }
  }
  if (bytes->size() > static_cast<std::size_t>(INT_MAX)) {
    why = "file too large";
    return nullptr;
  }
  ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
  if (!chunk) {
    why = Mix_GetError();
    return nullptr;
  }
  if (chunk->alen < spec_.frame_bytes) {
    why = "no sample data";
    return nullptr;
  }
  return chunk;
}

const Mix_Chunk* SdlAudio::chunk_for(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second.get();
  std::string why;
  ChunkPtr chunk = load(file, why);
  if (!chunk) log_line("audio: cannot play " + file + ": " + why);
  return chunks_.emplace(file, std::move(chunk)).first->second.get();
}

int SdlAudio::slot_of(int pass) const {
  std::lock_guard lock(mutex_);
  return slot_of_locked(pass);
}

int SdlAudio::slot_of_locked(int pass) const {
  auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.pass == pass; });
  return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

void SdlAudio::apply_volume(int slot) {
  Mix_Volume(slot, static_cast<int>(std::lround(at(slot).volume * master_volume_ * MIX_MAX_VOLUME)));
}

int SdlAudio::play(std::string_view sound_class, double start_ms, double volume) {
  const SoundInfo* info = lookup_ ? lookup_(sound_class) : nullptr;
  const Mix_Chunk* sound = info != nullptr ? chunk_for(info->file) : nullptr;
  if (sound == nullptr) return 0;
  int i = slot_of(0);
  if (i < 0) return 0;

  // The pass starts on a whole sample frame; an offset at or past the end plays the last
  // frame alone, so the pass still completes.
  std::uint32_t frames = sound->alen / spec_.frame_bytes;
  double wanted = start_ms * spec_.rate / 1000;
  std::uint32_t first = wanted > 0 ? static_cast<std::uint32_t>(std::min(wanted, static_cast<double>(frames - 1))) : 0;
  std::uint32_t offset = first * spec_.frame_bytes;

  Slot& s = at(i);
  s.view = Mix_Chunk{0, sound->abuf + offset, sound->alen - offset, MIX_MAX_VOLUME};
  s.volume = clamp_volume(volume);
  s.start_ms = static_cast<double>(first) * 1000 / spec_.rate;
  s.length_ms = static_cast<double>(frames) * 1000 / spec_.rate;
  s.started = Clock::now();
  apply_volume(i);
  int id = passes_.next_id();
  {
    std::lock_guard lock(mutex_);
    s.pass = id;
  }
  if (Mix_PlayChannel(i, &s.view, 0) < 0) {
    std::lock_guard lock(mutex_);
    s.pass = 0;
    return 0;
  }
  return id;
}

void SdlAudio::channel_finished(int slot) {
  if (slot < 0 || slot >= channel_count) return;
  // Taking the pass and queueing its notice under one lock is what lets stop() rule out a
  // late notice: either the notice is queued before stop() cancels it, or the slot is
  // already cleared when this runs.
  std::lock_guard lock(mutex_);
  int pass = std::exchange(at(slot).pass, 0);
  if (pass != 0) passes_.completed(pass);
}

void SdlAudio::stop(int channel) {
  if (channel <= 0) return;
  int i = -1;
  {
    std::lock_guard lock(mutex_);
    i = slot_of_locked(channel);
    if (i >= 0) at(i).pass = 0;
    passes_.cancel(channel);
  }
  // The finished callback this triggers finds the slot cleared and reports nothing.
  if (i >= 0) Mix_HaltChannel(i);
}

void SdlAudio::set_channel_volume(int channel, double volume) {
  int i = playing_slot(channel);
  if (i < 0) return;
  at(i).volume = clamp_volume(volume);
  apply_volume(i);
}

double SdlAudio::channel_volume(int channel) const {
  int i = playing_slot(channel);
  return i < 0 ? 0 : at(i).volume;
}

bool SdlAudio::is_playing(int channel) const { return playing_slot(channel) >= 0; }

double SdlAudio::position_ms(int channel) const {
  int i = playing_slot(channel);
  if (i < 0) return 0;
  const Slot& s = at(i);
  double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - s.started).count();
  return std::min(s.start_ms + elapsed, s.length_ms);
}

void SdlAudio::set_master_volume(double volume) {
  master_volume_ = clamp_volume(volume);
  // Free slots too: each play sets its slot's volume again anyway.
  for (int i = 0; i < channel_count; ++i) apply_volume(i);
}

}  // namespace

std::unique_ptr<Audio> make_sdl_audio(SoundLookup lookup) {
  auto without_device = [&](const std::string& why) -> std::unique_ptr<Audio> {
    log_line("audio: " + why + "; running without sound");
    return std::make_unique<NullAudio>(std::move(lookup));
  };
  if (g_open != nullptr) return without_device("the sound device is already in use");
  std::string why;
  with_stderr_muted([&why] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = std::string("cannot start audio: ") + SDL_GetError();
      return;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG files do
    if (Mix_OpenAudio(device_rate, MIX_DEFAULT_FORMAT, device_channels, device_buffer_frames) != 0) {
      why = std::string("cannot open the sound device: ") + Mix_GetError();
      close_device();
    }
  });
  if (!why.empty()) return without_device(why);
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  int queried = Mix_QuerySpec(&rate, &format, &channels);
  int frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (queried == 0 || rate <= 0 || frame_bytes <= 0) {
    close_device();
    return without_device("the sound device reports no usable format");
  }
  Mix_AllocateChannels(Audio::channel_count);
  return std::make_unique<SdlAudio>(std::move(lookup), DeviceSpec{rate, static_cast<std::uint32_t>(frame_bytes)});
}

}  // namespace mw
