/*
 * Derives the sound class lists from the track and effect tables, each built on its first call and
 * then kept.
 */
#include "audio/sound_names.h"

#include "audio/effect_sounds.h"
#include "audio/music_state.h"

namespace mw {

const std::vector<std::string>& music_sound_classes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    // Reads a fresh MusicState, which the loop keeps alive, so the shared one is not touched.
    for (const MusicTrack& t : MusicState().tracks) v.emplace_back(t.sound_class);
    return v;
  }();
  return names;
}

const std::vector<std::string>& effect_sound_classes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int id = 1; id <= last_effect_id; ++id)
      if (const EffectSound* e = effect_sound(id)) v.emplace_back(e->sound_class);
    return v;
  }();
  return names;
}

}  // namespace mw
