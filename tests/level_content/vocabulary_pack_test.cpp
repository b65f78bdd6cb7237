// Every call of the level file vocabulary, built on the game's own pack in every world theme,
// finds the clips, children and frames it asks for: no empty handle is used.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "level/content/scene_registry.h"
#include "platform/display/ref.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

const char* every_call =
    "level 1\n"
    "scene 1\n"
    "load_down_full(0)\n"
    "load_down_full2(765)\n"
    "load_down2_full()\n"
    "load_down_except(1, 4, 1, 1)\n"
    "load_down_except2(5, 8, 1, 1)\n"
    "load_down2_except(9, 12, 1, 1)\n"
    "add_platform(1, 8, 2)\n"
    "add_platform2(10, 16, 4, 0, 1)\n"
    "add_platform3(1, 4, 6)\n"
    "add_stone_tiles(5, 7, 6)\n"
    "add_bridge(9, 12, 6)\n"
    "add_up_zone(13, 3, 6)\n"
    "add_block_cl(1, 3)\n"
    "add_back_zone(1, 3)\n"
    "add_block2_cl(2, 3, 1)\n"
    "add_block3_cl(3, 3)\n"
    "add_block4_cl(4, 3)\n"
    "add_block_castle(5, 3, 5, 2)\n"
    "add_boss_zone(6, 1)\n"
    "add_dead_zone(7, 9)\n"
    "add_empty_tile(8, 8)\n"
    "add_start(1, 1)\n"
    "add_finish(16, 1)\n"
    "add_chest(2, 1, 2, 1)\n"
    "add_chest2(3, 1, 1, 2)\n"
    "add_fish_line(1, 5, 9, 4)\n"
    "add_fish_sprite(6, 9, 2)\n"
    "add_key_door(4, 1)\n"
    "add_bt(5, 1)\n"
    "add_bridge_bt(6, 9, 2)\n"
    "add_bridge2_bt(10, 13, 4)\n"
    "add_wall(7, 1, 1)\n"
    "add_wall(8, 1, 2)\n"
    "add_trap(9, 0)\n"
    "add_door(10, 1)\n"
    "add_tele(11, 1, 12, 3)\n"
    "add_window(13, 10, 1)\n"
    "add_window(14, 10, 2)\n"
    "add_fireforks(14, 1)\n"
    "add_gift(15, 1, 2)\n"
    "add_ene(2, 0, 4, 8)\n"
    "add_ene_rnd(4, 0, 8, 1)\n"
    "place_clip(up_back2_vaz, world_zone, 135, -305, boss_zone2_cl)\n"
    "set(boss_status, 1)\n";

using VocabularyOnThePack = BuilderTest;

TEST_F(VocabularyOnThePack, EveryCallFindsItsClipsInEveryTheme) {
  Main::holiday_mode = true;
  for (int theme = 1; theme <= 5; ++theme) {
    open(theme == 5 ? 17 : 1 + 4 * (theme - 1));  // a level of that theme, so that theme 5 has its masks
    g().game_type_level = theme;
    content::install_levels(library(every_call));
    reset_miss_count();
    ASSERT_TRUE(run_scene_builder(g(), "load_level_1_1"));
    EXPECT_EQ(miss_count(), 0) << "theme " << theme;
    EXPECT_EQ(g().arr_fox_skin.size(), 2u);
    EXPECT_TRUE(g().gift_cl);
  }
  g().clip("no_such_child")->set_x(1);  // the count does see a miss
  EXPECT_EQ(miss_count(), 1);
}

}  // namespace
}  // namespace mw::test
