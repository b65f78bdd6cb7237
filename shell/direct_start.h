#pragma once
// Starting the game straight at a level or boss run, as if it had been chosen on the map (the
// command line's --level and --boss). Once the game movie has loaded, the preloader does not
// wait for its play clip: it sets holiday mode from the date as the menu does, makes the map's
// choice, and goes through the door to the level screen. The menu and the map are skipped; the
// save store is used as it is.
#include <optional>

namespace mw {

struct CrossScreenState;

struct RunChoice {
  bool boss = false;  // a boss run (1..4) instead of a level (1..20)
  int number = 1;
};

// The run to start once loaded, or none (the preloader then waits for a tap as usual).
void set_direct_start(std::optional<RunChoice> choice);
const std::optional<RunChoice>& direct_start();

// What the menu and the map would have left in the cross-screen state for that choice.
void choose_run(CrossScreenState& state, const RunChoice& choice);

}  // namespace mw
