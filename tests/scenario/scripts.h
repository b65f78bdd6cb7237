#pragma once
// Scripts of whole-game runs, shared by the scenario tests.
#include <string>

namespace mw::test {

// From the preloader of a new install to the world map: tap play once the preloader shows it,
// then Play on the menu and through both comics.
inline constexpr const char* newcomer_to_map = R"(40 tap-name play_cl
+1 wait-screen mem
+10 tap-name play_bt
+1 wait-screen comics_frame
+10 tap-name play_bt
+1 wait-screen comics2_frame
+10 tap-name play_bt
+1 wait-screen map_frame
)";

// From the preloader of a saved game to the world map: no comics come between the menu and the map.
inline constexpr const char* saved_game_to_map = R"(40 tap-name play_cl
+1 wait-screen mem
+10 tap-name play_bt
+1 wait-screen map_frame
)";

// Level 1 from the map's first visit: its icon once the intro has panned, play on the preview,
// the start tap; then a tap every half second, which only ever closes a tutorial tip; the run
// quits `quit_after` ticks after the last tap.
inline std::string first_level_run(int quit_after) {
  std::string script = std::string(newcomer_to_map) +
                       "+700 tap-name icon_1\n"
                       "+30 tap-name again_bt\n"
                       "+1 wait-screen loc1\n"
                       "+30 tap 300 300\n";
  for (int n = 0; n < 160; ++n) script += "+30 tap 300 300\n";
  return script + "+" + std::to_string(quit_after) + " quit\n";
}

// The remote config arrives over real HTTP while headless ticks run far faster than real time:
// a script that depends on it holds until its outcome is traced.
inline constexpr const char* wait_for_config = "1 wait-trace host op=config 5000000\n";

}  // namespace mw::test
