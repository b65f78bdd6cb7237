#pragma once
// The scenes of the boss runs, built by code: the start screen, a plain screen, the arena of the
// boss numbered `game_level` (its terrain, hit zone, boss clip, hit points and handler) and the
// run-out to the finish. Looked up by their builder names "load_level_1_boss1" .. "_boss4".
#include <string_view>

namespace mw {
class Game;
}

namespace mw::content {

// Builds the boss-run scene of that name; false when the name is none of them.
bool run_boss_builder(Game& g, std::string_view name);

}  // namespace mw::content
