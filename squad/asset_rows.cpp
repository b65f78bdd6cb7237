#include "squad/asset_rows.h"

#include <string>

#include "shell/map/numbered_name.h"

namespace mw {

std::vector<AssetRequirement> gym_asset_rows() {
  std::vector<AssetRequirement> rows = {
      // Machines: idle and in use, each with the figure it shows in use. The dumbbell shows five
      // weights by the hp level, the treadmill's pose clip four paces by the speed level.
      {"Gym", "punch_cl", 2, {}},
      {"Gym", "punch_cl.p2.head_cl.face_cl", 6, {}},
      {"Gym", "dumb_cl", 2, {}},
      {"Gym", "dumb_cl.d2.d3", 5, {}},
      {"Gym", "dumb_cl.d2.head_cl.face_cl", 6, {}},
      {"Gym", "tread_cl", 2, {}},
      {"Gym", "tread_cl.t2.cat1", 4, {}},
      {"Gym", "tread_cl.t2.cat1.cat2.head_cl.face_cl", 6, {}},
      {"Gym", "coach_cl.c2", 1, {}},
      // Each machine carries a plaque of the stat it trains.
      {"Gym", "plaque_attack", 1, {}},
      {"Gym", "plaque_hp", 1, {}},
      {"Gym", "plaque_speed", 1, {}},
      // The panel: a frame per cat and one for the pools, bars of 100 frames.
      {"Gym", "panel_cl", 5, {}},
      {"Gym", "panel_zone", 1, {}},
      {"Gym", "menu_bt", 1, {}},
      // The standing pose (72) idles through five animations; the tired one (73) ends.
      {"Gym", "cat1_cl.cat1", 73, {}},
      {"Catgymstay_262", "", 693, {"da", "da2", "da3", "da4", "da5"}},
      {"Catgymstay_262", "head_cl.face_cl", 6, {}},
      {"tuto10_vaz", "", 1, {}},
      {"tuto11_vaz", "", 1, {}},
      {"tuto12_vaz", "", 1, {}},
      // Each tip's arrow points at what it speaks of: the mat, the bench, the training cat.
      {"tuto10_vaz", "arrow", 1, {}},
      {"tuto11_vaz", "arrow", 1, {}},
      {"tuto12_vaz", "arrow", 1, {}},
  };
  for (int n = 1; n <= 4; ++n) {
    rows.push_back({"Gym", numbered_name("cat", n, "_cl.cat1.cat2.head_cl.face_cl"), 6, {}});
    rows.push_back({"Gym", numbered_name("telo_", n), 1, {}});
    rows.push_back({"Gym", numbered_name("p_", n), 1, {}});
    rows.push_back({"Gym", numbered_name("panel_cl.score", n, "_tx"), 1, {}});
  }
  rows.push_back({"Gym", "telo_5", 1, {}});
  for (int i = 1; i <= 3; ++i) {
    rows.push_back({"Gym", numbered_name("zona_", i), 1, {}});
    // A hint holds on frame 36 while shown and rests on frame 1.
    rows.push_back({"Gym", numbered_name("help_", i), 37, {}});
    rows.push_back({"Gym", numbered_name("panel_cl.stat", i, "_tx"), 1, {}});
    rows.push_back({"Gym", numbered_name("panel_cl.skala", i), 100, {}});
    rows.push_back({"Gym", numbered_name("panel_cl.skala", i, ".stat_tx"), 1, {}});
    for (int f = 1; f <= 3; ++f)
      rows.push_back({"Gym", numbered_name("bg_cl.window_", i, numbered_name(".fish_", f)), 1, {}});
  }
  return rows;
}

}  // namespace mw
