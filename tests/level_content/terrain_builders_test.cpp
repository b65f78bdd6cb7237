/*
 * Lays ground, platforms, bridges, water and zones through the terrain builders and checks the
 * tile frames, positions and floor zones that come out. Most builders add visible tiles to the
 * list of the current scene, while what the squad can stand on is kept apart in arr_up_skin;
 * several tests check that one can come without the other. Columns are 45 px wide, rows 60 px high
 * and scenes 765 px long. Theme and skill flags are read while building, so they are set first,
 * and clips laid earlier keep their look.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "tests/support/case_name.h"
#include "level/content/builders.h"

namespace mw::test {
namespace {

using namespace content;

// Current frames in build order, which lets a whole stretch of tiles be compared with one list.
std::vector<int> frames(const std::vector<Ref<MovieClip>>& clips) {
  std::vector<int> out;
  for (const auto& c : clips) out.push_back(c->current_frame());
  return out;
}

using TerrainTest = BuilderTest;

TEST_F(TerrainTest, AFullGroundRowLaysEighteenMiddlePiecesWithTheirDecorations) {
  load_down_full(g(), 0);
  const auto tiles = built();
  ASSERT_EQ(tiles.size(), 18u);
  // The row starts at column 0, one tile left of the scene, and ends at column 17: 18 tiles over a
  // scene 17 columns wide.
  EXPECT_EQ(tiles.front()->x(), -45);
  EXPECT_EQ(tiles.back()->x(), 720);
  for (const auto& t : tiles) {
    EXPECT_EQ(symbol_of(t), "tile_down_vaz");
    EXPECT_EQ(t->y(), 475);
    EXPECT_EQ(t->current_frame(), 1);
    // The decorations may differ from tile to tile, so only the range of their frames is checked.
    EXPECT_GE(t->clip("arr_cl")->current_frame(), 1);
    EXPECT_LE(t->clip("arr_cl")->current_frame(), 3);
    EXPECT_GE(t->clip("obj_cl")->current_frame(), 1);
    EXPECT_LE(t->clip("obj_cl")->current_frame(), 33);
    EXPECT_EQ(t->parent(), g().zone("world_zone").get());
  }
}

TEST_F(TerrainTest, GroundOfLaterSlotsAndOfTheLeadInScene) {
  // The second argument is an offset in pixels, and 765 - 45 = 720 is also where the last tile of
  // the row before it stands. Neighbouring rows share that column.
  load_down_full(g(), 765);
  EXPECT_EQ(built().front()->x(), 720);
  in_scene(0);  // the lead-in slot places column 1 at -765
  load_down_full(g(), 0);
  EXPECT_EQ(built(0).size(), 18u);
  EXPECT_EQ(built(0)[1]->x(), -765);
}

// Columns a to b, both included. le and re ask for a left and a right end piece, and frames lists
// what should be laid: 4 for a left end, 1 for a middle, 5 for a right end.
struct StretchCase {
  double a, b, le, re;
  std::vector<int> frames;
};

TEST_F(TerrainTest, GroundStretchEndPieces) {
  // A single tile takes the left-end rule only; the right-end flag of a one-tile run is ignored.
  const StretchCase cases[] = {{17, 17, 1, 0, {4}}, {5, 5, 0, 1, {1}}, {5, 5, 1, 1, {4}},
                               {2, 5, 1, 1, {4, 1, 1, 5}}, {2, 5, 0, 1, {1, 1, 1, 5}}, {2, 4, 1, 0, {4, 1, 1}}};
  for (const auto& c : cases) {
    // The cases add to one scene list, so the tiles of a case are those from this index on.
    const std::size_t before = g().arr_scene[1].size();
    load_down_except(g(), c.a, c.b, c.le, c.re);
    const auto& list = g().arr_scene[1];
    const std::vector<Ref<MovieClip>> laid(list.begin() + static_cast<std::ptrdiff_t>(before), list.end());
    EXPECT_EQ(frames(laid), c.frames) << c.a << ".." << c.b;
    EXPECT_EQ(laid.front()->x(), 45 * c.a - 45);
  }
}

TEST_F(TerrainTest, MagicGroundIsFaintWithoutTheSkillAndLaysNoZone) {
  load_down_except2(g(), 2, 4, 1, 1);
  g().um_see = true;
  load_down_except2(g(), 6, 6, 1, 1);
  const auto tiles = built();
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(symbol_of(tiles[0]), "tile_down_magic_vaz");
  // Columns 2..4 give 4, 1, 5, and the single tile at column 6 takes the left end, 4. Only that
  // last tile was built with the skill, hence alpha 1 against 0.15.
  EXPECT_EQ(frames(tiles), (std::vector<int>{4, 1, 5, 4}));
  EXPECT_EQ(tiles[0]->alpha(), 0.15);
  EXPECT_EQ(tiles[3]->alpha(), 1);
  EXPECT_TRUE(g().arr_up_skin.empty());
}

// One platform from column a to column b. Whether a bush grows depends on d = b - a and on the
// theme.
struct PlatformCase {
  std::string name;
  double a, b;
  int theme;
  std::optional<double> bush_x;  // before the slot
};

class PlatformBush : public BuilderTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformBush, TilesZoneAndBush) {
  const PlatformCase& c = GetParam();
  g().game_type_level = c.theme;
  in_scene(2);  // slot +765
  add_platform(g(), c.a, c.b, 4);
  const auto clips = built(2);
  const auto tiles = of_symbol(clips, c.theme == 1 ? "tile_vaz" : "tile" + std::to_string(c.theme) + "_vaz");
  // Both ends count, so d = 4 makes 5 tiles.
  const int n = static_cast<int>(c.b - c.a) + 1;
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(n));
  // A platform numbers its frames differently from the ground: 2 is the left end, 3 the right end,
  // 1 the middle.
  EXPECT_EQ(tiles.front()->current_frame(), 2);
  EXPECT_EQ(tiles.back()->current_frame(), 3);
  for (int i = 1; i + 1 < n; ++i) EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->current_frame(), 1);
  for (const auto& t : tiles) EXPECT_EQ(t->y(), 235);
  ASSERT_EQ(g().arr_up_skin.size(), 1u);
  const auto& zone = g().arr_up_skin[0];
  // For columns 3..9 the zone starts at 765 + 90 = 855 and is 7 * 45 = 315 wide, exactly as long
  // as the tiles.
  EXPECT_EQ(zone->x(), 765 + 45 * c.a - 45);
  EXPECT_EQ(zone->y(), 235);
  EXPECT_DOUBLE_EQ(zone->width(), 45.0 * n);
  const auto bushes = of_symbol(clips, c.theme == 1 ? "bush_vaz" : "bush" + std::to_string(c.theme) + "_vaz");
  if (!c.bush_x) {
    EXPECT_TRUE(bushes.empty());
    return;
  }
  ASSERT_EQ(bushes.size(), 1u);
  EXPECT_EQ(bushes[0]->x(), 765 + *c.bush_x);
  EXPECT_EQ(bushes[0]->parent(), g().zone("tree_zone").get());
  const int look = bushes[0]->clip("arr_bush")->current_frame();
  EXPECT_TRUE(look >= 1 && look <= 6) << look;
}

// With d = 5 the bush stands midway, at column 7.5 for 5..10: 45 * 7.5 - 45 = 292.5. With d = 6 it
// stands at column 5 for 3..9, so x is 180. Theme 5 has none even at d = 6, a length that grows
// one in theme 2.
INSTANTIATE_TEST_SUITE_P(Table, PlatformBush,
                         ::testing::Values(PlatformCase{"d4_no_bush", 1, 5, 1, std::nullopt},
                                           PlatformCase{"d5_half_column", 5, 10, 1, 292.5},
                                           PlatformCase{"d6_always_column_a_plus_2", 3, 9, 2, 180},
                                           PlatformCase{"d10_no_bush", 1, 11, 3, std::nullopt},
                                           PlatformCase{"theme_5_never", 3, 9, 5, std::nullopt}),
                         test::CaseName{});

TEST_F(TerrainTest, ABushOfARandomColumnStaysWithinItsChoices) {
  // The column is drawn at random, so the platform is built twelve times and each bush must land
  // on one of the allowed columns. The test does not ask that all three turn up.
  for (int i = 0; i < 12; ++i) {
    const std::size_t before = g().arr_scene[1].size();
    add_platform(g(), 1, 9, 2);  // d = 8: column 2, 3 or 4
    std::vector<Ref<MovieClip>> laid(g().arr_scene[1].begin() + static_cast<std::ptrdiff_t>(before),
                                     g().arr_scene[1].end());
    const auto bush = of_symbol(laid, "bush_vaz");
    ASSERT_EQ(bush.size(), 1u);
    EXPECT_TRUE(bush[0]->x() == 45 || bush[0]->x() == 90 || bush[0]->x() == 135) << bush[0]->x();
  }
}

TEST_F(TerrainTest, PlatformTwoTakesItsEndsFromTheFlags) {
  add_platform2(g(), 12, 15, 5, 0, 1);
  // Flag 0 leaves a middle piece at the left end, and flag 1 puts the right end piece, 3, at the
  // other.
  EXPECT_EQ(frames(of_symbol(built(), "tile_vaz")), (std::vector<int>{1, 1, 1, 3}));
  EXPECT_EQ(g().arr_up_skin.size(), 1u);
}

// The magic platform and the stones are opposites: without the skills the stones are solid and the
// platform is faint and carries nobody, and with them the two change places. A floor zone is laid
// only for the one that is fully visible.
TEST_F(TerrainTest, SkillDependentFloors) {
  add_platform3(g(), 2, 4, 6);
  add_stone_tiles(g(), 6, 7, 6);
  EXPECT_EQ(g().arr_up_skin.size(), 1u);  // the stones' floor; the magic platform has none
  for (const auto& t : of_symbol(built(), "tile_magic_vaz")) EXPECT_EQ(t->alpha(), 0.15);
  for (const auto& t : of_symbol(built(), "tile_stone_vaz")) EXPECT_EQ(t->alpha(), 1);

  g().um_see = true;
  g().um_see_empty = true;
  const std::size_t floors = g().arr_up_skin.size();
  add_platform3(g(), 2, 4, 8);
  add_stone_tiles(g(), 6, 7, 8);
  ASSERT_EQ(g().arr_up_skin.size(), floors + 1);  // now the magic platform's, not the stones'
  // x 45 is column 2, where the magic platform begins; a zone of the stones would start at column
  // 6, x 225.
  EXPECT_EQ(g().arr_up_skin.back()->x(), 45);
  const auto stones = of_symbol(built(), "tile_stone_vaz");
  // The list still holds the first pair with its old alpha, so the newest clips are read from the
  // back.
  EXPECT_EQ(stones.back()->alpha(), 0.3);
  EXPECT_EQ(of_symbol(built(), "tile_magic_vaz").back()->alpha(), 1);
  EXPECT_TRUE(of_symbol(built(), "bush_vaz").empty());
}

TEST_F(TerrainTest, BridgePiecesNumberTheirFramesDifferently) {
  add_bridge(g(), 3, 6, 7);
  // Bridges use a third numbering: 1 for the left end, 2 for the middle, 3 for the right end.
  EXPECT_EQ(frames(of_symbol(built(), "tile_bridge_vaz")), (std::vector<int>{1, 2, 2, 3}));
  ASSERT_EQ(g().arr_up_skin.size(), 1u);
  EXPECT_EQ(g().arr_up_skin[0]->y(), 55);
}

TEST_F(TerrainTest, AFloorZoneTakesAWidthInColumns) {
  // The arguments are column, number of columns, row. The 3 is a count and not a last column, so
  // the width is 3 * 45 = 135.
  add_up_zone(g(), 49, 3, 12);
  ASSERT_EQ(g().arr_up_skin.size(), 1u);
  EXPECT_EQ(g().arr_up_skin[0]->x(), 2160);
  EXPECT_EQ(g().arr_up_skin[0]->y(), -245);
  EXPECT_DOUBLE_EQ(g().arr_up_skin[0]->width(), 135);
}

TEST_F(TerrainTest, DeadZonesKeepFifteenPixelsInsideAndTheWaterShowsTheLastColumn) {
  // Columns 10..88 are 79 * 45 = 3555 px from x 405. Taking 15 px off both sides leaves 420 and
  // 3525. The water clip itself is not inset and stays at 405.
  add_dead_zone(g(), 10, 88);
  in_scene(2);
  // The same rule in scene 2: 765 + 15 = 780 and 17 * 45 - 30 = 735.
  add_dead_zone(g(), 1, 17);
  ASSERT_EQ(g().arr_dead_skin.size(), 2u);
  EXPECT_EQ(g().arr_dead_skin[0]->x(), 420);
  EXPECT_DOUBLE_EQ(g().arr_dead_skin[0]->width(), 3525);
  EXPECT_EQ(g().arr_dead_skin[0]->y(), 475);
  EXPECT_EQ(g().arr_dead_skin[1]->x(), 780);
  EXPECT_DOUBLE_EQ(g().arr_dead_skin[1]->width(), 735);
  const auto water = of_symbol(built(), "tile_water_vaz");
  // built() reads scene 1 here, so the water of the second zone is not counted.
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(water[0]->current_frame(), 88);
  EXPECT_EQ(water[0]->x(), 405);
  EXPECT_EQ(water[0]->parent(), g().zone("preworld_zone").get());
}

TEST_F(TerrainTest, TurnBackZonesBelongToTheLastBlockBuilt) {
  add_block_cl(g(), 9, 6);
  // Kept in a variable because the next block builder overwrites sprite2_var. A zone takes its
  // owner from there when it is built, so a block must come before its zones.
  const Ref<MovieClip> first = g().sprite2_var;
  add_back_zone(g(), 9, 6);
  add_platform(g(), 1, 3, 2);  // other builders between do not change the block
  add_back_zone(g(), 9, 7);
  add_block2_cl(g(), 14, 3, 2);
  add_back_zone(g(), 2, 3);  // belongs to the second block, whatever its column
  ASSERT_EQ(g().arr_back_skin.size(), 3u);
  EXPECT_EQ(g().arr_back_skin2[0], first);
  EXPECT_EQ(g().arr_back_skin2[1], first);
  EXPECT_EQ(g().arr_back_skin2[2], g().sprite2_var);
  EXPECT_NE(g().arr_back_skin2[2], first);
  EXPECT_EQ(g().arr_back_skin[1]->y(), 55);
  EXPECT_EQ(symbol_of(g().arr_back_skin[0]), "up_back_vaz");
}

TEST_F(TerrainTest, TheBossZoneIsReplacedByALaterOne) {
  add_boss_zone(g(), 16, 11);
  add_boss_zone(g(), 44, 0);
  EXPECT_EQ(symbol_of(g().boss_zone_cl), "up_back2_vaz");
  // The field points to the newer zone, at column 44: 45 * 44 - 45 = 1935. The first clip is not
  // removed, so the scene list holds two.
  EXPECT_EQ(g().boss_zone_cl->x(), 1935);
  EXPECT_EQ(of_symbol(built(), "up_back2_vaz").size(), 2u);
}

TEST_F(TerrainTest, VanishingTilesUseTheFirstThemesTileAndFadeWithTheSkill) {
  g().game_type_level = 4;
  add_empty_tile(g(), 3, 5);
  g().um_see_empty = true;
  add_empty_tile(g(), 4, 5);
  ASSERT_EQ(g().arr_empty_tile_skin.size(), 2u);
  EXPECT_EQ(g().arr_empty_tile_status, (Numbers{1, 1}));
  // Theme 4 is set, yet the symbol carries no theme number as other platform tiles do.
  EXPECT_EQ(symbol_of(g().arr_empty_tile_skin[0]), "tile_vaz");
  EXPECT_EQ(g().arr_empty_tile_skin[0]->alpha(), 1);
  EXPECT_EQ(g().arr_empty_tile_skin[1]->alpha(), 0.5);
  // The tiles are tracked in their own arrays and lay no floor zone.
  EXPECT_TRUE(g().arr_up_skin.empty());
}

TEST_F(TerrainTest, RowsOutsideTheGridAndUnknownThemesPlaceNothing) {
  // The rows 21, -1 and 2.5 are refused: too high, below the ground, and not a whole number.
  add_platform(g(), 1, 4, 21);
  add_back_zone(g(), 1, -1);
  add_up_zone(g(), 1, 2, 2.5);
  g().game_type_level = 9;
  load_down_full(g(), 0);
  add_platform(g(), 1, 4, 3);  // no tiles in an unknown theme, but its floor still carries
  EXPECT_EQ(g().arr_up_skin.size(), 1u);
  EXPECT_TRUE(g().arr_back_skin.empty());
  // The one clip on the list is the floor zone of the last platform; the refused calls and the
  // unknown theme added no others.
  EXPECT_EQ(built().size(), 1u);
}

}  // namespace
}  // namespace mw::test
