/*
 * Calls the object builders one at a time on the fixture's game state and reads back the clips and
 * the parallel arrays they fill. A builder takes a column and a row, which become x = 45 * column
 * - 45 and y = 475 - 60 * row, plus 765 for each scene after the first. Theme, skill flags,
 * holiday mode and saved values shape the result, so a test sets them before the call that is to
 * read them. The block builders leave their newest clip in sprite2_var, which the next block
 * overwrites.
 */
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "tests/support/case_name.h"
#include "level/content/builders.h"
#include "platform/display/frame_handlers.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

using namespace content;
using ObjectTest = BuilderTest;

TEST_F(ObjectTest, StartAndFinishGates) {
  add_start(g(), 1, 1);
  add_finish(g(), 11, 1);
  EXPECT_TRUE(g().start_ex);
  EXPECT_EQ(g().start_cl->x(), 0);
  EXPECT_EQ(g().start_cl->y(), 415);
  EXPECT_EQ(symbol_of(g().start_cl), "rembo_vaz");
  EXPECT_TRUE(g().finish_ex);
  EXPECT_EQ(g().finish_cl->current_frame(), 1);
  Main::holiday_mode = true;
  // Only the new gate takes the holiday look: frame 2 instead of 1. Column 12 gives x 495.
  add_finish(g(), 12, 1);  // a second finish replaces the first
  EXPECT_EQ(g().finish_cl->current_frame(), 2);
  EXPECT_EQ(g().finish_cl->x(), 495);
}

// One row of the chest table. The expected status serves twice, as the stored status and as the
// frame the chest shows.
struct ChestCase {
  std::string name;
  // Picks add_chest2 instead of add_chest. Only the symbol differs; status and chain follow the
  // same rules.
  bool second_look;
  // 1 is a plain chest, 2 a chained one.
  int type;
  std::optional<double> saved;  // chest_1_<id>; nullopt: absent
  int status;
  bool chain_shown;  // for a closed chest
};

class Chest : public BuilderTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(Chest, StatusFromTheSaveAndTheChainOfAClosedChainedChest) {
  // The saved value has to be in place before the chest is built, since the builder turns it into
  // the status. An absent key is made by removing it, so that nothing the fixture saved can stand
  // in for it.
  const ChestCase& c = GetParam();
  if (c.saved)
    save().set(chest_key(1, 3), *c.saved);
  else
    save().remove(chest_key(1, 3));
  (c.second_look ? add_chest2 : add_chest)(g(), 4, 6, c.type, 3);
  ASSERT_EQ(g().arr_chest_skin.size(), 1u);
  const auto& chest = g().arr_chest_skin[0];
  EXPECT_EQ(symbol_of(chest), c.second_look ? "chest2_vaz" : "chest_vaz");
  EXPECT_EQ(g().arr_chest_status, (Numbers{static_cast<double>(c.status)}));
  EXPECT_EQ(g().arr_chest_type, (Numbers{static_cast<double>(c.type)}));
  EXPECT_EQ(g().arr_chest_id, (Numbers{3}));
  EXPECT_EQ(chest->current_frame(), c.status);
  // The chain is looked at only on a closed chest; for an opened one chain_shown plays no part.
  if (c.status == 1) {
    EXPECT_EQ(chest->clip("ch2.chest2.cep_cl")->visible(), c.chain_shown);
  }
  EXPECT_EQ(chest->x(), 135);
  EXPECT_EQ(chest->y(), 115);
}

// Only the saved value 2 opens a chest in this table: an absent key and the odd value 7 both read
// as closed. The chain shows when the chest is closed and of type 2.
INSTANTIATE_TEST_SUITE_P(Table, Chest,
                         ::testing::Values(ChestCase{"plain_closed", false, 1, 1, 1, false},
                                           ChestCase{"chained_closed", false, 2, 1, 1, true},
                                           ChestCase{"plain_opened", false, 1, 2, 2, false},
                                           ChestCase{"chained_opened", false, 2, 2, 2, false},
                                           ChestCase{"second_look_closed", true, 1, 1, 1, false},
                                           ChestCase{"second_look_opened", true, 1, 2, 2, false},
                                           ChestCase{"absent_key_reads_closed", false, 2, std::nullopt, 1, true},
                                           ChestCase{"odd_value_reads_closed", false, 1, 7, 1, false}),
                         test::CaseName{});

TEST_F(ObjectTest, FishAddTheirScoresAndStayOffTheSceneLists) {
  add_fish_line(g(), 5, 3, 11, 3);  // reversed: nothing
  EXPECT_TRUE(g().arr_fish_skin.empty());
  add_fish_line(g(), 1, 10, 2, 3);
  add_fish_line(g(), 11, 14, 2, 5);
  // Ten fish of type 3 score 10 apiece and four of type 5 score 14 apiece: 100 + 56 = 156.
  EXPECT_EQ(g().fish_per_level_overall, 156);
  ASSERT_EQ(g().arr_fish_skin.size(), 14u);
  // Index 13 is the last fish of the second line, at column 14, so x is 45 * 14 - 45 = 585.
  EXPECT_EQ(g().arr_fish_type[13], 5);
  EXPECT_EQ(g().arr_fish_score[13], 14);
  EXPECT_EQ(g().arr_fish_skin[0]->clip("f_1")->current_frame(), 3);
  EXPECT_EQ(g().arr_fish_skin[13]->x(), 585);
  EXPECT_TRUE(built().empty());
  add_fish_sprite(g(), 1, 1, 6);  // no such type: no fish without a score
  EXPECT_EQ(g().arr_fish_skin.size(), 14u);
}

TEST_F(ObjectTest, BlocksShiftAndBecomeTheTurnBackBlock) {
  add_block2_cl(g(), 7, 9, 2);
  // Column 7 starts at 270. Side 2 shifts the block 23 px right to 293, and side 1 shifts it 23 px
  // left to 247.
  EXPECT_EQ(g().sprite2_var->x(), 293);
  const int look = g().sprite2_var->current_frame();
  // Either frame is a valid look, so the check accepts both.
  EXPECT_TRUE(look == 2 || look == 3) << look;
  add_block2_cl(g(), 7, 9, 1);
  EXPECT_EQ(g().sprite2_var->x(), 247);
  add_block_castle(g(), 14, 5, 1, 1);
  // Column 14 starts at 585. Here a last argument of 1 goes with 30 px to the right and 2 with 30
  // px to the left, the opposite sense to add_block2_cl. The argument before it is the frame.
  EXPECT_EQ(g().sprite2_var->x(), 615);
  EXPECT_EQ(g().sprite2_var->current_frame(), 1);
  add_block_castle(g(), 14, 13, 3, 2);
  EXPECT_EQ(g().sprite2_var->x(), 555);
  EXPECT_EQ(g().sprite2_var->current_frame(), 3);
  g().game_type_level = 3;
  add_block_cl(g(), 2, 1);
  EXPECT_EQ(symbol_of(g().sprite2_var), "block_skin3_cl_vaz");
  EXPECT_EQ(g().sprite2_var->current_frame(), 1);
  EXPECT_EQ(built().size(), 5u);
}

// The alpha is set while a block is built, so the test builds new blocks after changing the flags
// and reads the newest through sprite2_var. With the skills the obstacle block fades from 1 to
// 0.3, and the hidden one rises from 0.15 to 1.
TEST_F(ObjectTest, ObstacleAndHiddenBlocksShowBySkill) {
  add_block3_cl(g(), 1, 3);
  EXPECT_EQ(g().sprite2_var->alpha(), 1);
  add_block4_cl(g(), 2, 3);
  EXPECT_EQ(g().sprite2_var->alpha(), 0.15);
  g().um_see = true;
  g().um_see_empty = true;
  add_block3_cl(g(), 1, 3);
  EXPECT_EQ(g().sprite2_var->alpha(), 0.3);
  add_block4_cl(g(), 2, 3);
  EXPECT_EQ(g().sprite2_var->alpha(), 1);
}

TEST_F(ObjectTest, DrawbridgesAndTheirParkedDecks) {
  add_bridge_bt(g(), 6, 11, 2);
  add_bridge2_bt(g(), 12, 17, 8);
  ASSERT_EQ(g().arr_bridge_skin.size(), 2u);
  EXPECT_EQ(g().arr_bridge_status, (Numbers{1, 1}));
  const auto& first = g().arr_bridge_skin[0];
  EXPECT_EQ(first->x(), 225);
  EXPECT_EQ(first->y(), 355);
  EXPECT_EQ(first->parent(), g().zone("preworld_zone").get());
  EXPECT_EQ(first->current_frame(), 1);
  const auto& mirrored = g().arr_bridge_skin[1];
  // The mirrored bridge is anchored at the right edge of its last column, 45 * 17 = 765, because a
  // negative scale draws it to the left.
  EXPECT_EQ(mirrored->x(), 765);
  EXPECT_LT(mirrored->scale_x(), 0);
  const auto& decks = g().arr_bridge_skin_zone;
  EXPECT_EQ(decks[0]->x(), 225);
  // A deck is one column shorter than its bridge: columns 6..11 are six, but the width is 5 * 45 =
  // 225. It waits at y 2500, far below the ground at 475.
  EXPECT_DOUBLE_EQ(decks[0]->width(), 225);
  EXPECT_EQ(decks[0]->y(), 2500);
  EXPECT_EQ(decks[1]->x(), 495);
  EXPECT_DOUBLE_EQ(decks[1]->width(), 225);
  EXPECT_EQ(g().arr_up_skin, decks);  // the decks are floor zones too
}

TEST_F(ObjectTest, LeversKeysDoorsWallsAndTraps) {
  add_bt(g(), 5, 1);
  add_key_door(g(), 3, 1);
  add_door(g(), 14, 1);
  add_wall(g(), 10, 3, 1);
  add_wall(g(), 3, 7, 2);
  // The theme is switched just before the trap because the trap's symbol depends on it: theme 2
  // gives trap2_vaz.
  g().game_type_level = 2;
  add_trap(g(), 7, 8);
  EXPECT_EQ(g().arr_bt_skin[0]->current_frame(), 1);
  EXPECT_EQ(g().arr_key_door_skin[0]->x(), 90);
  EXPECT_EQ(g().arr_door_status, (Numbers{1}));
  EXPECT_EQ(g().arr_wall_status, (Numbers{1, 1}));
  EXPECT_EQ(g().arr_wall_skin[0]->clip("telo")->current_frame(), 1);
  EXPECT_EQ(g().arr_wall_skin[0]->clip("w2")->current_frame(), 1);
  // The wall's last argument picks the frame of telo. Kind 1 also fixes w2 at frame 1, while kind
  // 2 may show frame 2 or 3.
  EXPECT_EQ(g().arr_wall_skin[1]->clip("telo")->current_frame(), 2);
  const int look = g().arr_wall_skin[1]->clip("w2")->current_frame();
  EXPECT_TRUE(look == 2 || look == 3) << look;
  ASSERT_EQ(g().arr_trap_skin.size(), 1u);
  EXPECT_EQ(symbol_of(g().arr_trap_skin[0]), "trap2_vaz");
  EXPECT_FALSE(g().arr_trap_skin[0]->clip("warning_cl")->visible());
  EXPECT_EQ(g().arr_trap_skin[0]->y(), -5);
  EXPECT_EQ(g().arr_trap_status, (Numbers{1}));
  EXPECT_EQ(g().arr_trap_skin[0]->parent(), g().zone("preworld_zone").get());
}

TEST_F(ObjectTest, TeleportPadsAreBuiltInPairsThatNameEachOther) {
  in_scene(2);
  add_tele(g(), 3, 6, 19, 1);
  ASSERT_EQ(g().arr_tele_skin.size(), 2u);
  EXPECT_EQ(g().arr_tele_skin[0]->x(), 855);
  EXPECT_EQ(g().arr_tele_skin[0]->y(), 115);
  // Column 19 lies beyond the 17 columns of a scene (765 / 45), yet it is still counted from this
  // scene's start: 765 + 810 = 1575.
  EXPECT_EQ(g().arr_tele_skin[1]->x(), 1575);
  EXPECT_EQ(g().arr_tele_skin[1]->y(), 415);
  EXPECT_EQ(g().arr_tele_direct, (Numbers{1, -1}));
  EXPECT_EQ(g().arr_tele_skin[0]->current_frame(), 2);  // no teleport skill
  g().um_teleport = true;
  // Both pads are dropped together, so the list never holds half of a pair here and the next pair
  // starts at index 2.
  add_tele(g(), 1, 1, 2, 25);  // a pad off the grid: neither pad
  EXPECT_EQ(g().arr_tele_skin.size(), 2u);
  add_tele(g(), 1, 1, 5, 1);
  EXPECT_EQ(g().arr_tele_skin[2]->current_frame(), 1);
}

TEST_F(ObjectTest, OpenWindowsPutAMaskInEachMaskLayer) {
  open(17);  // world theme 5 makes the mask layers
  ASSERT_TRUE(g().maska_zone);
  // The count is taken before the windows are built, so that the mask added later is found at this
  // index whatever the layer already holds.
  const int masks = g().maska_zone->num_children();
  in_scene(3);
  add_window(g(), 4, 10, 1);
  add_window(g(), 9, 10, 2);
  const auto windows = of_symbol(built(3), "window_vaz");
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1]->current_frame(), 2);
  // Two windows but one new mask: the window of look 2 adds none. The mask is at the first
  // window's cell, column 4 and row 10, in scene 3.
  ASSERT_EQ(g().maska_zone->num_children(), masks + 1);
  ASSERT_EQ(g().maska2_zone->num_children(), masks + 1);
  const auto mask = g().maska_zone->child_at(masks);
  EXPECT_EQ(mask->x(), 1530 + 135);
  EXPECT_EQ(mask->y(), -125);
  EXPECT_TRUE(of_symbol(built(3), "maska_vaz").empty());
}

TEST_F(ObjectTest, HolidayGiftOnlyWhileItWaits) {
  add_gift(g(), 12, 5, 3);  // outside holiday mode
  Main::holiday_mode = true;
  save().set(gift_key(3), 2);
  add_gift(g(), 12, 5, 3);  // taken already
  EXPECT_FALSE(g().gift_cl);
  EXPECT_TRUE(built().empty());
  // Counted right before the call that succeeds, so the one extra handler at the end is the gift's
  // own.
  const std::size_t handlers = frame_handlers().size();
  // The value 1 means that the gift still waits. Holiday mode is needed as well, as the first call
  // showed.
  save().set(gift_key(3), 1);
  add_gift(g(), 12, 5, 3);
  ASSERT_TRUE(g().gift_cl);
  EXPECT_EQ(g().gift_status, 3);
  EXPECT_EQ(g().gift_cl->clip("g2.arr_gift")->current_frame(), 3);
  EXPECT_EQ(g().gift_cl->x(), 495);
  EXPECT_EQ(frame_handlers().size(), handlers + 1);
}

TEST_F(ObjectTest, Fireworks) {
  const std::size_t handlers = frame_handlers().size();
  add_fireforks(g(), 14, 1);
  EXPECT_TRUE(g().fireworks_ex);
  EXPECT_EQ(g().fireworks_status, 1);
  EXPECT_EQ(g().fireworks_cl->x(), 585);
  EXPECT_EQ(frame_handlers().size(), handlers + 1);
}

}  // namespace
}  // namespace mw::test
