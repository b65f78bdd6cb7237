#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> run_asset_rows() {
  std::vector<AssetRequirement> rows = {
      // The level screen's placed layers and controls.
      {"Game", "bg0", 5, {}},
      {"Game", "sun_light_cl", 5, {}},
      {"Game", "preworld_zone", 1, {}},
      {"Game", "tree_zone", 1, {}},
      {"Game", "world_zone", 1, {}},
      {"Game", "fox_zone", 1, {}},
      {"Game", "cats_zone", 1, {}},
      {"Game", "up_hero_zone", 1, {}},
      {"Game", "up_all_zone", 1, {}},
      {"Game", "panel_zone", 1, {}},
      {"Game", "obuc_zone", 1, {}},
      {"Game", "pausa_zone", 1, {}},
      {"Game", "backet_cl", 1, {}},
      {"Game", "score_tx", 1, {}},
      {"Game", "pausa_bt", 1, {}},
      {"Game", "pausa2_bt", 1, {}},
      // The quality button is labelled, so the player can tell what it switches.
      {"Game", "quality_label", 1, {}},
      {"Game", "none_zone", 1, {}},
      // The fish basket: frame 1 full .. 10 empty; the inner wall of level 20's castle.
      {"Game", "backet_cl", 10, {}},
      {"Game", "bg4_1.wall_in", 1, {}},
      {"Game", "bg4_2.wall_in", 1, {}},
      // The level scheme shows the level; the pause panel's sketch the level or (21) the boss run.
      {"sheme_level_vaz", "", 20, {}},
      // The start card tells how to begin (scripts tap it); the pause panel's sketch does not.
      {"sheme_level_vaz", "start_prompt", 1, {}},
      {"pausa_vaz", "resume_bt", 1, {}},
      {"pausa_vaz", "again_bt", 1, {}},
      {"pausa_vaz", "home_bt", 1, {}},
      {"pausa_vaz", "sheme_cl", 21, {}},
      {"pausa_vaz", "sheme_cl.ok_bt", 1, {}},
      // The first run's tips and the first result table's tip.
      {"tuto2_vaz", "", 1, {}},
      {"tuto3_vaz", "", 1, {}},
      {"tuto4_vaz", "", 1, {}},
      {"tuto5_vaz", "", 1, {}},
      // A tap closes each of the first run's three tips, and each shows the "tap" mark that says so.
      {"tuto2_vaz", "tap_mark", 1, {}},
      {"tuto3_vaz", "tap_mark", 1, {}},
      {"tuto4_vaz", "tap_mark", 1, {}},
      // Each ends in a tail that points at what it speaks of: the fish, the first fox, the leader.
      {"tuto2_vaz", "tail", 1, {}},
      {"tuto3_vaz", "tail", 1, {}},
      {"tuto4_vaz", "tail", 1, {}},
      // The first result table's tip ends in a tail that points at Map.
      {"tuto5_vaz", "tail", 1, {}},
      // Pickups and effects.
      {"fish2_vaz", "f_1", 5, {}},
      {"key_got_vaz", "", 1, {}},
      {"key2_vaz", "", 1, {}},
      {"teleball_vaz", "", 1, {}},
      {"talon_vaz", "t2", 2, {}},
      {"wear_got_panel_vaz", "", 1, {}},
      {"body_arr_vaz", "h2", 201, {}},
      {"head_arr_vaz", "h2", 201, {}},
      {"hand_arr_vaz", "h2", 201, {}},
      {"hand2_arr_vaz", "h2", 201, {}},
      {"call_hp_vaz", "", 1, {}},
      {"title_boss_vaz", "f1", 4, {}},
      {"confety_vaz", "", 5, {}},
      // The pose frames the run sets: run, jump, fall, trap recoil, flying run 59..62.
      {"cat_vaz", "cat1", 62, {}},
  };
  // Both result tables: level layout on frame 1, boss layout on frame 2.
  for (const char* table : {"final_table_vaz", "final_table2_vaz"}) {
    rows.push_back({table, "", 2, {}});
    for (const char* part :
         {"again_bt", "map_bt", "score_tx", "bonus_fish_cl.score_tx", "bonus_fish_cl.score2_tx", "arr_chest.c_1",
          "arr_chest.c_3", "arr_wear.m_1", "arr_wear.m_12", "boss_cim.cat1", "boss_cim.cat4"})
      rows.push_back({table, part, 1, {}});
    rows.push_back({table, "arr_chest", 3, {}});
    rows.push_back({table, "arr_chest.c_1", 2, {}});
    rows.push_back({table, "arr_wear", 12, {}});
    rows.push_back({table, "boss_cim", 4, {}});
    // The level form names its rows (fish, bonus, chests, costume parts); the bonus its percentage.
    rows.push_back({table, "captions_cl", 1, {}});
    rows.push_back({table, "bonus_fish_cl.caption", 1, {}});
  }
  for (const char* layer : {"bg1_1", "bg1_2", "bg2_1", "bg2_2", "bg3_1", "bg3_2", "bg4_1", "bg4_2", "bg5_1", "bg5_2"})
    rows.push_back({"Game", layer, 5, {}});
  return rows;
}

std::vector<AssetRequirement> level_asset_rows() {
  std::vector<AssetRequirement> rows = run_asset_rows();
  for (auto* part : {&battle_asset_rows, &content_asset_rows, &boss_asset_rows}) {
    std::vector<AssetRequirement> more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

}  // namespace mw
