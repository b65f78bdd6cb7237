#pragma once
// The scene builders of the level files, looked up by their composed names
// ("load_level_" + L + "_" + n, "load_level_1_0", "load_level_1_boss1" ...).
#include <string_view>

namespace mw {

class Game;

// Builds the scene of that name into the level screen, in the slot (`direct_move`) and the
// scene list (`load_scene_type`) the caller has set; false when no scene has that name.
bool run_scene_builder(Game& game, std::string_view name);

}  // namespace mw
