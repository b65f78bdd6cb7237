#include "audio/load_sounds.h"

#include "audio/effect_sounds.h"
#include "platform/services/audio.h"
#include "platform/services/services.h"
#include "platform/services/trace.h"

namespace mw {

void LoadSounds::sounds_f(int id) {
  const EffectSound* effect = effect_sound(id);
  if (effect == nullptr) return;
  trace::emit("sound", {{"id", id}});
  Audio* audio = services().audio;
  // A play the mixer refuses (no free channel) leaves nothing to cut.
  can_ = audio ? audio->play(effect->sound_class, effect->start_ms, effect->volume) : 0;
}

void LoadSounds::stop_f() {
  if (can_ != 0 && services().audio) services().audio->stop(can_);
}

}  // namespace mw
