#pragma once
// Every sound class the game plays, for the asset generator and the asset check.
#include <string>
#include <vector>

namespace mw {

// The seven music tracks, in track order.
const std::vector<std::string>& music_sound_classes();
// The effects, in effect-id order (ids without a sound left out).
const std::vector<std::string>& effect_sound_classes();

}  // namespace mw
