#pragma once
// The audio service: authored sounds are played by class name ("muz1_zvuk"), once per
// play, on mixer channels that the caller steers by the id that play() returns.
//
// Channel ids name one pass, not a mixer slot: every play returns a fresh id, so an id
// kept after its pass ended or was stopped never reaches a later pass that happens to use
// the same slot. Calls with such an id do nothing and the getters return 0 / false.
//
// Completion: when a pass ends by itself, the completion handler is called with its id on
// the main thread, posted through mw::main_queue(), so it arrives between frames in
// phase 1 of the frame loop. There is one notice per pass that ends by itself, and none
// for a pass that stop() ends: after stop(id) returns, no notice for id is ever delivered,
// even one whose pass ended before the call but that was still queued.
//
// Volumes are clamped to 0..1 (NaN counts as 0). What is heard is the channel volume times
// the global mixer volume; changing the mixer volume applies to every channel at once.
#include <functional>
#include <string>
#include <string_view>

namespace mw {

// What the asset pack knows about one sound class.
struct SoundInfo {
  std::string file;   // path of the sound file, already resolved against the pack's folder
  double length_ms;   // length of one pass
};

// Finds a sound class in the asset pack; nullptr when the pack has no such sound.
// The returned pointer is only used during the call that asked for it.
using SoundLookup = std::function<const SoundInfo*(std::string_view sound_class)>;

class Audio {
 public:
  using CompletionHandler = std::function<void(int channel)>;

  // Passes that can sound at once.
  static constexpr int channel_count = 64;

  virtual ~Audio() = default;

  // Plays the sound once, starting start_ms into it (negative or NaN: from the start), at
  // the given volume. Returns the channel id (> 0), or 0 when the sound is unknown or
  // cannot be played, or when every channel is busy.
  virtual int play(std::string_view sound_class, double start_ms, double volume) = 0;
  // Ends the pass at once; no completion is reported for it.
  virtual void stop(int channel) = 0;
  virtual void set_channel_volume(int channel, double volume) = 0;
  virtual double channel_volume(int channel) const = 0;
  // False from the moment the pass ends, also while its notice is still on its way.
  virtual bool is_playing(int channel) const = 0;
  // Milliseconds into the sound, counted from its beginning (the start offset included).
  virtual double position_ms(int channel) const = 0;

  // Replaces the handler (an empty function drops the notices).
  virtual void set_completion_handler(CompletionHandler handler) = 0;

  virtual void set_master_volume(double volume) = 0;
  virtual double master_volume() const = 0;

  // Called once per loop tick (1/60 s) by the frame loop. Backends that play on a clock of
  // their own may ignore it.
  virtual void tick() = 0;
};

// Clamps a volume to 0..1; NaN becomes 0.
inline double clamp_volume(double volume) {
  if (!(volume > 0)) return 0;
  return volume < 1 ? volume : 1;
}

}  // namespace mw
