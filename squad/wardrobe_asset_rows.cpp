#include <string>

#include "shell/map/numbered_name.h"
#include "squad/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> wardrobe_asset_rows() {
  std::vector<AssetRequirement> rows = {
      {"Fit", "wear_panel", 1, {}},
      {"Fit", "info_panel", 1, {}},
      {"Fit", "about_ume", 1, {}},
      // Played from frame 2 when an artifact does not fit; it comes to rest by itself.
      {"Fit", "not_suit_cl", 2, {}},
      {"Fit", "menu_bt", 1, {}},
      {"Fit", "ticket_bt", 1, {}},
      {"Fit", "panel_ticket_cl.telo_1", 1, {}},
      {"Fit", "panel_ticket_cl.telo_2", 1, {}},
      {"Fit", "panel_ticket_cl.close_bt", 1, {}},
      {"Fit", "panel_ticket_cl.ticket1_tx", 1, {}},
      {"Fit", "panel_ticket_cl.ticket2_tx", 1, {}},
      {"Fit", "panel_zone", 1, {}},
      {"Fit", "up_all_zone", 1, {}},
      // The wardrobe's idle pose (7) and the reactions 49..53, each a figure that reaches its end.
      {"Fit", "cat1_cl.cat1", 53, {}},
      {"Fit", "wear_panel.radio_cl.n_tx", 1, {}},
      {"Fit", "wear_panel.chest_bt", 1, {}},
      {"Fit", "wear_panel.know_bt", 1, {}},
      {"Fit", "wear_panel.all_bt", 1, {}},
      {"Fit", "wear_panel.movie_bt", 1, {}},
      {"Fit", "wear_panel.cartoon_bt", 1, {}},
      {"Fit", "wear_panel.game_bt", 1, {}},
      {"Fit", "wear_panel.anime_bt", 1, {}},
      {"Fit", "wear_panel.comics_bt", 1, {}},
      // The info panel: the skill icons 1..12 and 13 (none), the artifacts 1..21.
      {"Fit", "info_panel.name_tx", 1, {}},
      {"Fit", "info_panel.skill_tx", 1, {}},
      {"Fit", "info_panel.arr_aby", 13, {}},
      {"Fit", "info_panel.arr_cl", 21, {}},
      {"Fit", "info_panel.case_cl", 1, {}},
      {"Fit", "info_panel.telo_artef", 1, {}},
      // Dragged clips: a frame per drag kind, an artifact picture.
      {"drag_wear_vaz", "", 10, {}},
      {"drag_artifact_vaz", "arr_cl", 21, {}},
  };
  for (int n = 1; n <= 4; ++n) {
    const std::string cat = numbered_name("cat", n, "_cl.cat1.cat2.");
    rows.push_back({"Fit", cat + "head_cl", 4, {}});
    rows.push_back({"Fit", numbered_name("telo_", n), 1, {}});
    rows.push_back({"Fit", numbered_name("p_", n), 1, {}});
    // Frame 1 a set, frame 2 a superset.
    rows.push_back({"Fit", numbered_name("name_set_", n, "_cl"), 2, {}});
    rows.push_back({"Fit", numbered_name("name_set_", n, "_cl.name_tx"), 1, {}});
    for (int i = 1; i <= 3; ++i) {
      rows.push_back({"Fit", numbered_name("remove_clothes_", n, numbered_name(".c_", i)), 1, {}});
      rows.push_back({"Fit", numbered_name("stat_", n, numbered_name(".stat", i, "_tx")), 1, {}});
      // Compare marks: 1 a rise, 2 a fall, 3 no change.
      rows.push_back({"Fit", numbered_name("stat_", n, numbered_name(".r_", i)), 3, {}});
      rows.push_back({"Fit", numbered_name("stat_", n, numbered_name(".r_", i, ".tx_tx")), 1, {}});
    }
  }
  for (int i = 1; i <= 3; ++i) {
    const std::string row = numbered_name("info_panel.eff_", i);
    // A part row shows one bonus on frame 1 and two on frame 2; the icons show the stat type.
    rows.push_back({"Fit", row, 2, {}});
    rows.push_back({"Fit", row + ".icon_1", 3, {}});
    rows.push_back({"Fit", row + ".icon_2", 3, {}});
    rows.push_back({"Fit", row + ".stat1_tx", 1, {}});
    rows.push_back({"Fit", row + ".stat2_tx", 1, {}});
    rows.push_back({"Fit", numbered_name("info_panel.pane", i), 1, {}});
    rows.push_back({"Fit", numbered_name("info_panel.telo_", i), 1, {}});
    // The removal animation rests on frame 1 and runs from there.
    rows.push_back({"Fit", numbered_name("info_panel.del_", i), 2, {}});
  }
  for (int n = 1; n <= 21; ++n) {
    const std::string slot = numbered_name("wear_panel.man_", n);
    // The mannequin: skin 20 on its part clips, outfits 1..200 on its layers, the outfit id it
    // shows carried as frame 1 + id.
    rows.push_back({"Fit", slot + ".man2.head_cl", 20, {}});
    rows.push_back({"Fit", slot + ".man2.head_cl.h2", 201, {}});
    rows.push_back({"Fit", slot + ".man2.set_cl", 201, {}});
    rows.push_back({"Fit", slot + ".telo", 1, {}});
    rows.push_back({"Fit", slot + ".telo2", 1, {}});
    for (const char* button : {".head_bt", ".body_bt", ".hand_bt"}) {
      // Frame 1 owned, 2 not owned; the worn mark shows the wearer 1..4.
      rows.push_back({"Fit", slot + button, 2, {}});
      rows.push_back({"Fit", slot + button + ".wear_cl", 4, {}});
      rows.push_back({"Fit", slot + button + ".wear2_cl", 1, {}});
    }
    // The weapon icon: 1 contact, 2 projectile.
    rows.push_back({"Fit", slot + ".hand_bt.icon_in_attack", 2, {}});
    rows.push_back({"Fit", slot + ".hand_bt.icon_in_attack2", 2, {}});
    const std::string chest = numbered_name("wear_panel.chest_", n);
    rows.push_back({"Fit", chest + ".arr_cl", 21, {}});
    rows.push_back({"Fit", chest + ".telo", 1, {}});
  }
  for (int j = 1; j <= 10; ++j) {
    // Page points: 1 selectable, 2 current, 3 absent.
    rows.push_back({"Fit", numbered_name("wear_panel.point_", j), 3, {}});
    rows.push_back({"Fit", numbered_name("wear_panel.point_", j, ".n_tx"), 1, {}});
  }
  for (int i = 1; i <= 12; ++i) rows.push_back({"Fit", numbered_name("wear_panel.sort_by_", i), 1, {}});
  return rows;
}

}  // namespace mw
