#pragma once
// Scripts of whole-game runs, shared by the scenario tests.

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

}  // namespace mw::test
