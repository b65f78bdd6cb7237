/*
 * Pins down the arithmetic and lookup tables that turn level-file numbers into pixels, asset
 * names, stats and scores. The functions under test take plain values and need no level screen, so
 * each case compares a result with a number worked out by hand. Inputs outside a table are covered
 * too, since they return a fallback instead of failing.
 */
#include "level/content/grid.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace mw::content {
namespace {

TEST(Grid, ColumnsAndRows) {
  EXPECT_EQ(column_x(1), 0);
  EXPECT_EQ(column_x(0), -45);
  EXPECT_EQ(column_x(18), 765);  // column 1 of the next scene
  EXPECT_EQ(column_x(7.5), 292.5);
  EXPECT_EQ(row_y(0), 475);
  EXPECT_EQ(row_y(7), 55);
  EXPECT_EQ(row_y(8), -5);
  EXPECT_EQ(row_y(12), -245);
  EXPECT_EQ(row_y(20), -725);
}

// Neighbouring scenes lie 765 px apart, which is 17 columns. The codes are not consecutive: 6
// stands for the lead-in at -765, so the scene after code 5 has code 7, at 4 * 765 = 3060.
TEST(Grid, SlotCodesOffsetTheirScenesAndTheLeadInLiesBeforeTheFirst) {
  const std::pair<int, double> table[] = {{0, 0},    {3, 765},  {4, 1530}, {5, 2295}, {7, 3060}, {8, 3825},
                                          {9, 4590}, {10, 5355}, {11, 6120}, {6, -765},
                                          // running directions and unknown codes offset nothing
                                          {1, 0},    {2, 0},    {12, 0},   {-3, 0}};
  for (const auto& [code, offset] : table) EXPECT_EQ(slot_offset(code), offset) << "code " << code;
}

// Theme 1 names carry no digit, while the other themes put theirs inside the name. An empty string
// means that there is no asset, either for a gap such as the bush of theme 5 or for a theme
// outside 1..5.
TEST(Grid, ThemeAssetsAndThemeFiveGaps) {
  EXPECT_EQ(theme_asset(ThemeAsset::ground_tile, 1), "tile_down_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::ground_tile, 4), "tile4_down_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::platform_tile, 5), "tile5_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::bridge_tile, 5), "tile_bridge_vaz");  // theme 5 reuses theme 1's
  EXPECT_EQ(theme_asset(ThemeAsset::water, 3), "tile3_water_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::bush, 2), "bush2_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::bush, 5), "");
  EXPECT_EQ(theme_asset(ThemeAsset::block, 1), "block_cl_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::block, 5), "block_skin5_cl_vaz");
  EXPECT_EQ(theme_asset(ThemeAsset::trap, 3), "trap3_vaz");
  for (int theme : {0, 6, -1}) EXPECT_EQ(theme_asset(ThemeAsset::ground_tile, theme), "") << theme;
}

// An empty column means that no bush is placed. It is a separate outcome from draws being 0, which
// also occurs where the column is fixed.
struct BushCase {
  std::string name;
  double a, b;
  int draws;
  int k;
  std::optional<double> column;
};

class Bush : public ::testing::TestWithParam<BushCase> {};

TEST_P(Bush, ColumnByPlatformWidth) {
  const BushCase& c = GetParam();
  EXPECT_EQ(bush_draws(c.a, c.b), c.draws);
  EXPECT_EQ(bush_column(c.a, c.b, c.k), c.column);
}

// The width d is b - a. Widths 5 and 6 have one fixed place: 5 to 10 gives the middle, 7.5, and 3
// to 9 gives 5. Widths 7 to 9 shift the bush one column for each step of k: from 1 to 9 with k = 2
// it stands at 1 + 1 + 2 = 4. Width 4 and widths 10 and 19 get none.
INSTANTIATE_TEST_SUITE_P(Table, Bush,
                         ::testing::Values(BushCase{"d4_none", 1, 5, 0, 0, std::nullopt},
                                           BushCase{"d5_half_column", 5, 10, 0, 0, 7.5},
                                           BushCase{"d6", 3, 9, 0, 0, 5},
                                           BushCase{"d7_k0", 1, 8, 2, 0, 2.5},
                                           BushCase{"d7_k1", 1, 8, 2, 1, 3.5},
                                           BushCase{"d8_k2", 1, 9, 3, 2, 4},
                                           BushCase{"d9_k0", 2, 11, 3, 0, 3.5},
                                           BushCase{"d9_k2", 2, 11, 3, 2, 5.5},
                                           BushCase{"d10_none", 1, 11, 0, 0, std::nullopt},
                                           BushCase{"d19_none", 9, 28, 0, 0, std::nullopt}),
                         test::CaseName{});

struct FoxCase {
  std::string name;
  double level;
  FoxStats stats;
  double reload_speed;
};

class FoxLevel : public ::testing::TestWithParam<FoxCase> {};

// The reload speed is computed from the stats and not from the level: it is the middle stat plus
// 30, so level 8 gives 45 + 30 = 75.
TEST_P(FoxLevel, StatsAndReloadSpeed) {
  const FoxCase& c = GetParam();
  EXPECT_EQ(fox_stats(c.level), c.stats);
  EXPECT_EQ(fox_reload_speed(fox_stats(c.level)), c.reload_speed);
}

// Within 1..20 hp is 10 * level + 20 and the other two stats are 5 * level + 5, except that level
// 1 has attack 9 instead of 10. Levels 0, 21 and the fractional 2.5 match no row and share the
// fallback {90, 80, 40}.
INSTANTIATE_TEST_SUITE_P(Table, FoxLevel,
                         ::testing::Values(FoxCase{"level_1_has_attack_9", 1, {30, 10, 9}, 40},
                                           FoxCase{"level_2", 2, {40, 15, 15}, 45},
                                           FoxCase{"level_8", 8, {100, 45, 45}, 75},
                                           FoxCase{"level_9", 9, {110, 50, 50}, 80},
                                           FoxCase{"level_15", 15, {170, 80, 80}, 110},
                                           FoxCase{"level_17", 17, {190, 90, 90}, 120},
                                           FoxCase{"level_20", 20, {220, 105, 105}, 135},
                                           FoxCase{"level_0", 0, {90, 80, 40}, 110},
                                           FoxCase{"level_21", 21, {90, 80, 40}, 110},
                                           FoxCase{"level_2_5", 2.5, {90, 80, 40}, 110}),
                         test::CaseName{});

// Types run from 1 to 5; the values on either side, 0 and 6, score nothing.
TEST(Grid, FishScoresByType) {
  const int scores[] = {0, 1, 5, 10, 12, 14, 0};
  for (int type = 0; type <= 6; ++type) EXPECT_EQ(fish_score(type), scores[type]) << "type " << type;
  // Ten fish of type 3 and four of type 5 make 156.
  EXPECT_EQ(10 * fish_score(3) + 4 * fish_score(5), 156);
}

}  // namespace
}  // namespace mw::content
