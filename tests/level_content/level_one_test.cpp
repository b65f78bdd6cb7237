// Level 1 as its file builds it, and the scene registry's conditions.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "level/content/scene_registry.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

using LevelOneTest = BuilderTest;

// x of cell (c) of scene s before any scrolling.
double level_x(int scene, double c) { return 765.0 * (scene - 1) + 45 * c - 45; }

// Cells map to pixels as x = 45 * column - 45 and y = 475 - 60 * row, and the numbers below follow
// from that. The expected symbols are listed in build order, so swapping two calls in the scene's
// file fails the test even when the same clips result. Fish are not on the list that built()
// returns, which is why they are compared on their own further down.
TEST_F(LevelOneTest, SceneOneIsBuiltInTheOrderOfItsCalls) {
  content::install_levels(game_levels());
  // The levels must be installed first, because the builder is looked up by its name,
  // load_level_<level>_<scene>, and the call returns false when there is no such scene.
  ASSERT_TRUE(run_scene_builder(g(), "load_level_1_1"));
  const auto clips = built();
  std::vector<std::string> symbols;
  for (const auto& c : clips) symbols.push_back(symbol_of(c));
  std::vector<std::string> expected(18, "tile_down_vaz");
  expected.insert(expected.end(), 20, "tile_vaz");
  expected.push_back("up_area_vaz");
  expected.push_back("block_cl_vaz");
  expected.insert(expected.end(), 4, "up_back_vaz");
  expected.push_back("chest2_vaz");
  expected.push_back("rembo_vaz");
  EXPECT_EQ(symbols, expected);

  // The platform 9..28 on row 5, one floor zone 20 columns wide and no bush.
  ASSERT_EQ(g().arr_up_skin.size(), 1u);
  // Column 9 gives 45 * 9 - 45 = 360, row 5 gives 475 - 300 = 175, and 20 columns of 45 px give
  // 900.
  EXPECT_EQ(g().arr_up_skin[0]->x(), 360);
  EXPECT_EQ(g().arr_up_skin[0]->y(), 175);
  EXPECT_DOUBLE_EQ(g().arr_up_skin[0]->width(), 900);
  // The block at its left end, 23 px right, and its four zones in column 9, rows 6..9.
  const Ref<MovieClip> block = clips[39];
  // Index 39 comes from the order above: 18 ground tiles, 20 platform tiles and the floor zone
  // fill 0..38. Column 9 starts at 360, and the shift of 23 makes 383.
  EXPECT_EQ(block->x(), 383);
  EXPECT_EQ(block->y(), 115);
  ASSERT_EQ(g().arr_back_skin.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // arr_back_skin2 runs parallel to arr_back_skin and holds the block that a zone belongs to,
    // here the same one four times.
    EXPECT_EQ(g().arr_back_skin2[i], block);
    EXPECT_EQ(g().arr_back_skin[i]->x(), 360);
    EXPECT_EQ(g().arr_back_skin[i]->y(), 115 - 60.0 * static_cast<double>(i));
  }
  // Plain one-time chest 1 on the platform.
  EXPECT_EQ(g().arr_chest_id, (Numbers{1}));
  EXPECT_EQ(g().arr_chest_type, (Numbers{1}));
  EXPECT_EQ(g().arr_chest_skin[0]->x(), 450);
  // 23 type-1 fish: row 1 columns 6..16, row 2 10..12, row 6 13..18, row 7 14..16.
  std::vector<std::pair<double, double>> fish;
  for (const auto& f : g().arr_fish_skin) fish.emplace_back(f->x(), f->y());
  std::vector<std::pair<double, double>> want;
  // Columns a to b of row r, both ends included, in the order in which a fish line is laid.
  const auto line = [&](int a, int b, int r) {
    for (int c = a; c <= b; ++c) want.emplace_back(45.0 * c - 45, 475 - 60.0 * r);
  };
  line(6, 16, 1);
  line(10, 12, 2);
  line(13, 18, 6);
  line(14, 16, 7);
  // The vectors are compared in order, so the lines above must stay in the order of the file's
  // calls. Their lengths are 11 + 3 + 6 + 3 = 23.
  EXPECT_EQ(fish, want);
  EXPECT_EQ(g().arr_fish_type, Numbers(23, 1));
  EXPECT_EQ(g().fish_per_level_overall, 23);
  // The start gate on the ground at column 1.
  EXPECT_TRUE(g().start_ex);
  EXPECT_EQ(g().start_cl->x(), 0);
  EXPECT_EQ(g().start_cl->y(), 415);
  const auto scene = traced("scene");
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(scene[0]["name"], "load_level_1_1");
  EXPECT_EQ(scene[0]["calls"], 32);
}

TEST_F(LevelOneTest, TheWholeLevelHoldsWhatTheLevelTableGives) {
  // Opening the level again starts its lists afresh: the second pass finds 98 fish, not 105 + 98.
  // The holiday pass comes last, so the checks after the loop read the holiday build.
  for (bool holiday : {false, true}) {
    Main::holiday_mode = holiday;
    open(1, game_levels());
    EXPECT_EQ(g().arr_fish_skin.size(), holiday ? 98u : 105u);
    EXPECT_EQ(g().fish_per_level_overall, holiday ? 98 : 105);
    EXPECT_EQ(g().fireworks_ex, holiday);
    if (holiday) {
      EXPECT_EQ(g().fireworks_cl->x(), level_x(3, 14));
    }
  }
  // Roster in build order: outfit (fox level).
  const Numbers outfits = {67, 3, 117, 116, 115, 6, 7, 50};
  const Numbers hp = {30, 30, 40, 40, 50, 30, 30, 40};
  EXPECT_EQ(g().arr_fox_wear, outfits);
  EXPECT_EQ(g().arr_fox_hp, hp);
  EXPECT_EQ(g().arr_fox_random_enemy, Numbers(8, 0));
  // The ground foxes: 2:1 and 2:3 of fox level 1, 4:8 of fox level 2.
  std::vector<std::pair<double, double>> ground;
  // The fox arrays are parallel, so one index gives a fox's clip and its hp. Ground foxes stand at
  // y 475, which is row 0.
  for (std::size_t i = 0; i < g().arr_fox_skin.size(); ++i)
    if (g().arr_fox_skin[i]->y() == 475) ground.emplace_back(g().arr_fox_skin[i]->x(), g().arr_fox_hp[i]);
  // Scene 2 starts at 765, so its columns 1 and 3 are 765 and 855; column 8 of scene 4 is 2295 +
  // 315 = 2610.
  EXPECT_EQ(ground, (std::vector<std::pair<double, double>>{{765, 30}, {855, 30}, {2610, 40}}));
  EXPECT_EQ(g().arr_chest_id, (Numbers{1, 2}));
  EXPECT_EQ(g().arr_chest_type, (Numbers{1, 1}));
  EXPECT_TRUE(g().arr_dead_skin.empty());
  EXPECT_EQ(g().arr_back_skin.size(), 5u);
  EXPECT_EQ(g().arr_wall_skin.size(), 1u);
  EXPECT_EQ(g().arr_tele_skin.size(), 2u);
  EXPECT_TRUE(g().arr_door_skin.empty());
  EXPECT_TRUE(g().arr_trap_skin.empty());
  EXPECT_TRUE(g().arr_bridge_skin.empty());
  ASSERT_TRUE(g().finish_ex);
  // The finish at 5:11; every clip keeps the scrolled x of its slot (dist_x has moved none yet).
  EXPECT_EQ(g().finish_cl->x(), level_x(5, 11));
}

TEST_F(LevelOneTest, ConditionsPickTheirCalls) {
  const auto levels = library(
      "level 2\n"
      "scene 1\n"
      "[holiday] add_key_door(1, 1)\n"
      "[!holiday] add_key_door(2, 1)\n"
      "[gift 1] add_key_door(3, 1)\n"
      "[um_see] add_key_door(4, 1)\n"
      "[!um_see_empty] add_key_door(5, 1)\n"
      "[holiday, !gift 1] add_key_door(6, 1)\n");
  struct Case {
    bool holiday;
    double gift;
    bool see, see_empty;
    std::vector<double> columns;
  };
  // Conditions joined by a comma must both hold. In the third row the holiday is on and the gift
  // value is 2, so columns 1 and 6 are built and column 3 is not. The first row has the value 1
  // saved but no holiday, and column 3 is left out there too.
  const Case cases[] = {{false, 1, false, false, {2, 5}},
                        {true, 1, false, false, {1, 3, 5}},
                        {true, 2, true, true, {1, 4, 6}},
                        {false, 1, true, false, {2, 4, 5}}};
  for (const Case& c : cases) {
    Main::holiday_mode = c.holiday;
    save().set(gift_key(1), c.gift);
    content::install_levels(levels);
    // The passes share one game state and the key door list keeps growing, so only the doors added
    // after this index belong to the current case.
    const std::size_t before = g().arr_key_door_skin.size();
    // These flags are set after the install and still decide the result, so their conditions are
    // read when the builder runs.
    g().um_see = c.see;
    g().um_see_empty = c.see_empty;
    ASSERT_TRUE(run_scene_builder(g(), "load_level_2_1"));
    std::vector<double> columns;
    for (std::size_t i = before; i < g().arr_key_door_skin.size(); ++i)
      columns.push_back(g().arr_key_door_skin[i]->x() / 45 + 1);
    EXPECT_EQ(columns, c.columns) << c.holiday << c.gift << c.see << c.see_empty;
  }
  EXPECT_FALSE(run_scene_builder(g(), "load_level_2_7"));
  EXPECT_FALSE(run_scene_builder(g(), "load_level_9_1"));
}

TEST_F(LevelOneTest, TheFirstSceneMovesTheCatsAndClipsTakeTheirFields) {
  open(1, library("level 1\n"
                  "scene 1\n"
                  "cats_row(2)\n"
                  "place_clip(up_back2_vaz, world_zone, 135, -305, boss_zone2_cl)\n"
                  "set(boss_status, 1)\n"
                  "place_clip(king_seat_vaz, fox_zone, 1992, 364, boss_cl)\n"
                  "set(boss_hp, 4000)\n"
                  "set(boss_hp2, 4000)\n"));
  // Row 2 is 475 - 120 = 355.
  for (const auto& cat : g().arr_cat_skin) EXPECT_EQ(cat->y(), 355);
  ASSERT_TRUE(g().boss_zone2_cl);
  // place_clip takes plain coordinates, not a column and a row, and its last argument names the
  // game field that receives the clip.
  EXPECT_EQ(g().boss_zone2_cl->x(), 135);
  EXPECT_EQ(g().boss_zone2_cl->y(), -305);
  EXPECT_EQ(g().boss_status, 1);
  ASSERT_TRUE(g().boss_cl);
  EXPECT_EQ(g().boss_cl->parent(), g().zone("fox_zone").get());
  EXPECT_EQ(g().boss_hp, 4000);
  EXPECT_EQ(g().boss_hp2, 4000);
}

}  // namespace
}  // namespace mw::test
