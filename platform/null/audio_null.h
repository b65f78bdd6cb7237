#pragma once
// Audio without a device: passes advance on the loop tick, 1000/60 ms per tick(), so
// when a pass ends is a pure function of the ticks (headless runs and tests).
//
// A pass of length L started at offset S ends on the first tick at which
// S + ticks * 1000/60 >= L, counted from the tick after play(); an offset at or past the
// end therefore completes on the next tick. Passes ending on the same tick are reported
// in channel-slot order. Free slots are taken lowest first.
#include <array>

#include "platform/services/audio.h"
#include "platform/services/audio_passes.h"

namespace mw {

class NullAudio final : public Audio {
 public:
  explicit NullAudio(SoundLookup lookup);

  int play(std::string_view sound_class, double start_ms, double volume) override;
  void stop(int channel) override;
  void set_channel_volume(int channel, double volume) override;
  double channel_volume(int channel) const override;
  bool is_playing(int channel) const override;
  double position_ms(int channel) const override;
  void set_completion_handler(CompletionHandler handler) override;
  void set_master_volume(double volume) override;
  double master_volume() const override;
  void tick() override;

  // What would be heard: channel volume times master volume (0 for a channel not playing).
  double effective_volume(int channel) const;

 private:
  struct Slot {
    int pass = 0;  // 0: free
    double start_ms = 0;
    double length_ms = 0;
    long long ticks = 0;
    double volume = 0;

    double elapsed_position() const;
  };

  // Index of the slot holding the pass (0 finds a free slot), or -1.
  int slot_of(int pass) const;
  // The slot of a playing channel, or nullptr.
  Slot* playing(int channel);
  const Slot* playing(int channel) const;

  SoundLookup lookup_;
  AudioPasses passes_;
  std::array<Slot, channel_count> slots_{};
  double master_volume_ = 1;
};

}  // namespace mw
