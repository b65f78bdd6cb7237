/*
 * Turns slot codes, world themes, platform widths, fish types and fox levels into the numbers and
 * clip names that the builders need. The functions are pure lookups with no shared state, and a
 * value outside a table gets a fallback instead of an error.
 */
#include "level/content/grid.h"

#include <array>

namespace mw::content {

// The codes do not run in step with the slots, because 6 lies to the left of the first scene. Code
// 8 is therefore the sixth slot, at 5 * 765 = 3825.
double slot_offset(int code) {
  switch (code) {
    case 0: return 0;
    case 3: return scene_width;
    case 4: return 2 * scene_width;
    case 5: return 3 * scene_width;
    case 7: return 4 * scene_width;
    case 8: return 5 * scene_width;
    case 9: return 6 * scene_width;
    case 10: return 7 * scene_width;
    case 11: return 8 * scene_width;
    case 6: return -scene_width;
    default: return 0;
  }
}

std::string_view theme_asset(ThemeAsset kind, int theme) {
  using Row = std::array<std::string_view, 5>;
  // The rows follow the order of the `ThemeAsset` enumerators, whose value is the row index. A new
  // kind needs its row at the same place.
  static constexpr std::array<Row, 7> table = {{
      {"tile_down_vaz", "tile2_down_vaz", "tile3_down_vaz", "tile4_down_vaz", "tile5_down_vaz"},
      {"tile_vaz", "tile2_vaz", "tile3_vaz", "tile4_vaz", "tile5_vaz"},
      // Theme 5 lays the bridges of theme 1.
      {"tile_bridge_vaz", "tile2_bridge_vaz", "tile3_bridge_vaz", "tile4_bridge_vaz", "tile_bridge_vaz"},
      {"tile_water_vaz", "tile2_water_vaz", "tile3_water_vaz", "tile4_water_vaz", "tile5_water_vaz"},
      {"bush_vaz", "bush2_vaz", "bush3_vaz", "bush4_vaz", ""},
      {"block_cl_vaz", "block_skin2_cl_vaz", "block_skin3_cl_vaz", "block_skin4_cl_vaz", "block_skin5_cl_vaz"},
      {"trap1_vaz", "trap2_vaz", "trap3_vaz", "trap4_vaz", "trap5_vaz"},
  }};
  if (theme < 1 || theme > 5) return {};
  return table[static_cast<std::size_t>(kind)][static_cast<std::size_t>(theme - 1)];
}

// The count must agree with the widths that use k in `bush_column`: columns 3..10 give d = 7, so k
// is 0 or 1 and the bush stands at 4.5 or 5.5.
int bush_draws(double a, double b) {
  const double d = b - a;
  if (d == 7) return 2;
  if (d == 8 || d == 9) return 3;
  return 0;
}

std::optional<double> bush_column(double a, double b, int k) {
  const double d = b - a;
  if (d == 5) return a + 2.5;
  if (d == 6) return a + 2;
  if (d == 7) return a + 1.5 + k;
  if (d == 8) return a + 1 + k;
  if (d == 9) return a + 1.5 + k;
  return std::nullopt;
}

int fish_score(double type) {
  if (type == 1) return 1;
  if (type == 2) return 5;
  if (type == 3) return 10;
  if (type == 4) return 12;
  if (type == 5) return 14;
  return 0;
}

FoxStats fox_stats(double fox_level) {
  if (fox_level == 1) return {30, 10, 9};
  // The cast rejects fractions, so 2.5 gets the fallback stats just as 21 does. Level 4 gives 60
  // hit points and 25 for both speed and attack.
  if (fox_level >= 2 && fox_level <= 20 && fox_level == static_cast<int>(fox_level)) {
    return {20 + 10 * fox_level, 5 + 5 * fox_level, 5 + 5 * fox_level};
  }
  return {90, 80, 40};
}

}  // namespace mw::content
