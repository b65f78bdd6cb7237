#include <string>

#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> battle_asset_rows() {
  std::vector<AssetRequirement> rows = {
      // The battle panel rests on frame 1 and closes from "da"; p_2's frame 2 is the boss bar,
      // 100 frames of hit points lost, with the boss's face.
      {"panel_battle_vaz", "", 2, {"da"}},
      {"panel_battle_vaz", "p_2.skala_hp", 100, {}},
      {"panel_battle_vaz", "p_2.skala_hp.icon_boss_cl", 4, {}},
      {"panel_battle_vaz", "p_2.hp_tx", 1, {}},
      // Damage numbers, the crit marker and the blows that bring an effect play to their last
      // frame, where the run loop removes them.
      {"damage2_vaz", "d2.d_tx", 1, {}},
      {"crit_vaz", "", 2, {}},
      {"sonic_wheels_vaz", "", 2, {}},
      {"cross_vaz", "", 2, {}},
      // Shots point right on frame 1 and left on frame 2; their picture follows the projectile
      // frame (up to 35).
      {"arrow_vaz", "", 2, {}},
      {"arrow_vaz", "telo", 1, {}},
      {"arrow_vaz", "arr_cl", 35, {}},
      // A part a fox leaves: its picture shows the part kind, 1 body, 2 head, 3 hand.
      {"body_wear_vaz", "b2", 3, {}},
      // Fighters: attack frames up to 92, a figure that reaches its release frame 14, the dead
      // fox's face.
      {"cat_vaz", "cat1", 92, {}},
      {"cat_vaz", "cat1.cat2", 14, {}},
      {"cat_vaz", "cat1.cat2.head_cl.face_cl", 3, {}},
  };
  // Four slots a side: present, cat gone, fox gone; a head of the five skins with its head
  // layer up to the superset costumes; hit points; a reload bar of 100 frames.
  for (const char* side : {"p_1", "p_2"}) {
    rows.push_back({"panel_battle_vaz", side, 2, {}});
    for (int n = 1; n <= 4; ++n) {
      const std::string slot = std::string(side) + ".slot" + std::to_string(n);
      rows.push_back({"panel_battle_vaz", slot, 3, {}});
      rows.push_back({"panel_battle_vaz", slot + ".head_cl", 5, {}});
      rows.push_back({"panel_battle_vaz", slot + ".head_cl.h2", 260, {}});
      rows.push_back({"panel_battle_vaz", slot + ".hp_tx", 1, {}});
      rows.push_back({"panel_battle_vaz", slot + ".skala_reload", 100, {}});
    }
  }
  return rows;
}

}  // namespace mw
