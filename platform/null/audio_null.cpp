/*
 * Simulates playback by counting ticks in a fixed array of slots. play() puts a new pass into a
 * free slot and returns its id, which the other calls take as their channel. tick() moves the
 * occupied slots on, reports passes that reached their length to passes_ and frees their slots.
 */
#include "platform/null/audio_null.h"

#include <algorithm>
#include <utility>

namespace mw {
namespace {
constexpr double ticks_per_second = 60;

// Negative and NaN mean "from the start"; +infinity stays and ends the pass on the next tick.
double clamp_start(double start_ms) { return start_ms > 0 ? start_ms : 0; }
// A length that is not a positive number plays as an empty sound.
double clamp_length(double length_ms) { return length_ms > 0 ? length_ms : 0; }
}  // namespace

NullAudio::NullAudio(SoundLookup lookup) : lookup_(std::move(lookup)) {}

double NullAudio::Slot::elapsed_position() const {
  // Multiplying before dividing keeps whole seconds exact: 60 ticks are 1000 ms, not 999.99.
  return start_ms + static_cast<double>(ticks) * 1000 / ticks_per_second;
}

int NullAudio::slot_of(int pass) const {
  auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.pass == pass; });
  return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

const NullAudio::Slot* NullAudio::playing(int channel) const {
  // Ids of 0 and below are turned away here, because slot_of(0) would match a free slot and make
  // it look like a playing channel.
  int i = channel > 0 ? slot_of(channel) : -1;
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

NullAudio::Slot* NullAudio::playing(int channel) {
  return const_cast<Slot*>(std::as_const(*this).playing(channel));
}

int NullAudio::play(std::string_view sound_class, double start_ms, double volume) {
  const SoundInfo* info = lookup_ ? lookup_(sound_class) : nullptr;
  if (info == nullptr) return 0;
  int free = slot_of(0);
  // With every slot busy the sound is dropped and 0 returned, as for an unknown sound; no playing
  // pass is cut off.
  if (free < 0) return 0;
  Slot& slot = slots_[static_cast<std::size_t>(free)];
  slot = Slot{passes_.next_id(), clamp_start(start_ms), clamp_length(info->length_ms), 0, clamp_volume(volume)};
  return slot.pass;
}

void NullAudio::stop(int channel) {
  // Called before the slot is looked up, so the cancel also goes out for a pass whose slot tick()
  // has already freed.
  passes_.cancel(channel);
  if (Slot* slot = playing(channel)) slot->pass = 0;
}

void NullAudio::set_channel_volume(int channel, double volume) {
  if (Slot* slot = playing(channel)) slot->volume = clamp_volume(volume);
}

double NullAudio::channel_volume(int channel) const {
  const Slot* slot = playing(channel);
  return slot ? slot->volume : 0;
}

bool NullAudio::is_playing(int channel) const { return playing(channel) != nullptr; }

double NullAudio::position_ms(int channel) const {
  const Slot* slot = playing(channel);
  return slot ? std::min(slot->elapsed_position(), slot->length_ms) : 0;
}

void NullAudio::set_completion_handler(CompletionHandler handler) { passes_.set_handler(std::move(handler)); }

void NullAudio::set_master_volume(double volume) { master_volume_ = clamp_volume(volume); }

double NullAudio::master_volume() const { return master_volume_; }

void NullAudio::tick() {
  for (Slot& slot : slots_) {
    if (slot.pass == 0) continue;
    ++slot.ticks;
    // A 100 ms sound started at 0 ends on tick 6 (6 * 1000 / 60 = 100); started at 90 it ends on
    // tick 1.
    if (slot.elapsed_position() >= slot.length_ms) {
      passes_.completed(slot.pass);
      slot.pass = 0;
    }
  }
}

double NullAudio::effective_volume(int channel) const { return channel_volume(channel) * master_volume_; }

}  // namespace mw
