#include <string>

#include "level/asset_rows.h"
#include "level/content/grid.h"

namespace mw {

std::vector<AssetRequirement> content_asset_rows() {
  using content::ThemeAsset;
  using content::theme_asset;
  std::vector<AssetRequirement> rows;
  const auto add = [&rows](std::string_view symbol, std::string child, int frames, std::vector<std::string> labels = {}) {
    if (!symbol.empty()) rows.push_back({std::string(symbol), std::move(child), frames, std::move(labels)});
  };
  // Tiles by world theme: ground pieces 1, 4, 5 and platform pieces 1..3, each with its two
  // random decorations; bridge pieces 1..3; water shown on the frame of its last column (the
  // longest stretch ends on column 88); bushes with six looks (theme 5 has none).
  for (int theme = 1; theme <= 5; ++theme) {
    for (ThemeAsset tile : {ThemeAsset::ground_tile, ThemeAsset::platform_tile}) {
      const std::string_view symbol = theme_asset(tile, theme);
      add(symbol, "", tile == ThemeAsset::ground_tile ? 5 : 3);
      add(symbol, "arr_cl", 3);
      add(symbol, "obj_cl", 33);
    }
    add(theme_asset(ThemeAsset::bridge_tile, theme), "", 3);
    add(theme_asset(ThemeAsset::water, theme), "", 88);
    add(theme_asset(ThemeAsset::bush, theme), "arr_bush", 6);
    // Blocks: frame 1, and 2 or 3 at random; the bump animation obj_in_cl.
    add(theme_asset(ThemeAsset::block, theme), "", 3);
    add(theme_asset(ThemeAsset::block, theme), "obj_in_cl", 2);
    // Traps: armed and sprung, with the warning sign.
    add(theme_asset(ThemeAsset::trap, theme), "", 2);
    add(theme_asset(ThemeAsset::trap, theme), "warning_cl", 1);
  }
  add("tile_down_magic_vaz", "", 5);
  add("tile_magic_vaz", "", 3);
  add("tile_stone_vaz", "", 1);
  add("tile_down2_vaz", "", 3);
  add("tile_down2_vaz", "arr_cl", 3);
  add("tile_down2_vaz", "obj_cl", 33);
  // Zones: floor and dead zones, turn-back zones, boss zones.
  for (const char* zone : {"up_area_vaz", "up_back_vaz", "up_back2_vaz"}) add(zone, "", 1);
  // Gates: the start gate shut, open and firing (r2 plays to its last frame); the finish with its
  // holiday frame and Santa.
  add("rembo_vaz", "", 3);
  add("rembo_vaz", "r2", 2);
  add("finish_vaz", "", 2);
  add("finish_vaz", "santa_cl", 2);
  // Chests closed and opened, the chain of a closed chest and the hit box.
  for (const char* chest : {"chest_vaz", "chest2_vaz"}) {
    add(chest, "", 2);
    add(chest, "ch2.chest2.cep_cl", 1);
    add(chest, "telo", 1);
  }
  add("fish_vaz", "f_1", 5);
  for (const char* block : {"block3_cl_vaz", "block_skin6_cl_vaz"}) add(block, "obj_in_cl", 2);
  add("block_castle_vaz", "", 5);
  add("block_castle_vaz", "obj_in_cl", 2);
  add("key_door_vaz", "", 1);
  add("button_vaz", "", 2);
  // The drawbridge holds frame 1 raised and lowers when played.
  add("bridge_vaz", "", 2);
  add("bridge_vaz", "telo", 1);
  add("wall_vaz", "telo", 2);
  add("wall_vaz", "telo.telo2", 1);
  add("wall_vaz", "w2", 3);
  add("door_vaz", "", 2);
  add("door_vaz", "telo", 1);
  add("tele_vaz", "", 2);
  add("tele_vaz", "telo", 1);
  add("window_vaz", "", 2);
  add("maska_vaz", "", 1);
  // Fireworks rise from frame 2 or from "da" and burst on frame 26 or 50.
  add("fireworks_vaz", "", 50, {"da"});
  add("gift_vaz", "g2.arr_gift", 4);
  // Level 20: the cyborg, the wall and mirror window of the cut-scene (whole, breaking), the
  // throne hall's column and the throne, which plays its awakening up to frame 355.
  for (const char* clip : {"ciborg_vaz", "wall_final_vaz", "column_vaz"}) add(clip, "", 1);
  add("window_final_vaz", "", 2);
  add("king_seat_vaz", "", 355);
  // Foxes are cat figures facing left (frame 2) in the standing pose 71.
  add("cat_vaz", "", 2);
  add("cat_vaz", "cat1", 71);
  return rows;
}

}  // namespace mw
