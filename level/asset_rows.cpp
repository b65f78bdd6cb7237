#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> run_asset_rows() {
  std::vector<AssetRequirement> rows = {
      // The level screen's placed layers and controls.
      {"Game", "bg0", 5, {}},        {"Game", "sun_light_cl", 5, {}}, {"Game", "preworld_zone", 1, {}},
      {"Game", "tree_zone", 1, {}},  {"Game", "world_zone", 1, {}},   {"Game", "fox_zone", 1, {}},
      {"Game", "cats_zone", 1, {}},  {"Game", "up_hero_zone", 1, {}}, {"Game", "up_all_zone", 1, {}},
      {"Game", "panel_zone", 1, {}}, {"Game", "obuc_zone", 1, {}},    {"Game", "pausa_zone", 1, {}},
      {"Game", "backet_cl", 1, {}},  {"Game", "score_tx", 1, {}},     {"Game", "pausa_bt", 1, {}},
      {"Game", "pausa2_bt", 1, {}},  {"Game", "none_zone", 1, {}},
  };
  for (const char* layer : {"bg1_1", "bg1_2", "bg2_1", "bg2_2", "bg3_1", "bg3_2", "bg4_1", "bg4_2", "bg5_1", "bg5_2"})
    rows.push_back({"Game", layer, 5, {}});
  return rows;
}

std::vector<AssetRequirement> level_asset_rows() {
  std::vector<AssetRequirement> rows = run_asset_rows();
  for (auto* part : {&battle_asset_rows, &content_asset_rows}) {
    std::vector<AssetRequirement> more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

}  // namespace mw
