// What the leader meets in world_f: chests, doors and keys, traps, teleports, fish and the finish.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "tests/support/case_name.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

using HazardTest = LevelTest;

// Puts an object in the leader's way, runs a counted number of frames, then checks the object's
// status, the squad and the save. The tests share one order: a played save, the level, the start
// of the run, then the object, placed relative to cat(0). While the squad runs, the leader keeps
// his x and the world slides 4.5 px a frame toward him, so some objects are placed one step ahead
// of where they should be met. Loops that wait for a flight or a walk carry a frame cap, so a
// failure ends the test instead of hanging it.
struct ChestCase {
  const char* name;
  int level;
  int id;
  int type;  // 1 plain, 2 chained
  bool um_key;
  bool opens;
  double general, gold;  // tickets given
  bool saved;            // a one-time chest writes its key
  int keys;              // keys given
};

class ChestTest : public LevelTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestTest, OpensByTypeAndSkillGivesItsRewardAndSavesOnlyOneTimeChests) {
  const ChestCase c = GetParam();
  played_save();
  open_level(c.level);
  start_run();
  game().um_key = c.um_key;
  add_chest(cat(0)->x() - 10, 475, c.type, c.id, 1);
  // The played save may already hold tickets, so the counts are taken before the frame and
  // compared as differences.
  const double general = save_number_or(save(), ticket_general_key, 0);
  const double gold = save_number_or(save(), ticket_gold_key, 0);
  run_frames(1);
  EXPECT_EQ(game().arr_chest_status[0], c.opens ? 2 : 1);
  EXPECT_EQ(save_number_or(save(), ticket_general_key, 0) - general, c.general);
  EXPECT_EQ(save_number_or(save(), ticket_gold_key, 0) - gold, c.gold);
  EXPECT_EQ(save_equals(save(), chest_key(c.level, c.id), 2), c.saved);
  EXPECT_EQ(save_number_or(save(), level_collect_key(c.level), 0), c.saved ? 1 : 0);
  // The key counts in the frame the chest opens, before its flight to the panel is over.
  EXPECT_EQ(game().have_keys, c.keys);
}

// The reward follows level and id, not the chest's type: id 2 gives a general ticket on level 1, a
// gold one on levels 2 and 3, and a key on level 5. The key chest opens without being saved.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ChestTest,
    ::testing::Values(ChestCase{"plain_gold", 1, 1, 1, false, true, 0, 1, true, 0},
                      ChestCase{"plain_general", 1, 2, 1, false, true, 1, 0, true, 0},
                      ChestCase{"plain_with_key_skill", 1, 1, 1, true, true, 0, 1, true, 0},
                      ChestCase{"chained_without_skill", 1, 1, 2, false, false, 0, 0, false, 0},
                      ChestCase{"chained_with_skill", 2, 2, 2, true, true, 0, 1, true, 0},
                      ChestCase{"key_chest_gives_a_key", 5, 2, 2, true, true, 0, 0, false, 1},
                      ChestCase{"key_chest_locked", 5, 2, 2, false, false, 0, 0, false, 0},
                      ChestCase{"level_three_is_gold", 3, 2, 1, false, true, 0, 1, true, 0}),
    CaseName());

TEST_F(HazardTest, AnOpenedChestStaysOpenAndIsNotTakenTwice) {
  played_save();
  open_level();
  start_run();
  // The last argument is the status, here 2 for already open. With status 1 the same chest is
  // opened and saved within one frame, so three frames without a saved key show that it was passed
  // by.
  add_chest(cat(0)->x() - 10, 475, 1, 1, 2);
  run_frames(3);
  EXPECT_FALSE(save_equals(save(), chest_key(1, 1), 2));
}

struct DoorCase {
  int keys;
  int doors_opened;
  bool icon_after;
};

class DoorTest : public LevelTest, public ::testing::WithParamInterface<DoorCase> {};

// With no key the first door stops the squad; with one key the first opens and the second stops
// it; with two both open.
TEST_P(DoorTest, EachKeyOpensOneDoorAndTheIconGoesWithTheLastKey) {
  const DoorCase c = GetParam();
  played_save();
  open_level();
  start_run();
  for (int k = 0; k < c.keys; ++k) game().add_key_from_chest(cat(0)->x(), 300);
  run_frames(60);  // the keys fly to the panel
  ASSERT_EQ(game().have_keys, c.keys);
  EXPECT_EQ(static_cast<bool>(game().key_cl), c.keys > 0);
  add_door(cat(0)->x() + 20, 475);
  add_door(cat(0)->x() + 120, 475);
  // Thirty frames at 4.5 px cover 135 px, enough to reach the second door at 120 if the first one
  // opens.
  run_frames(30);
  int opened = 0;
  for (double s : game().arr_door_status) opened += s == 3 ? 1 : 0;
  EXPECT_EQ(opened, c.doors_opened);
  EXPECT_EQ(static_cast<bool>(game().key_cl), c.icon_after);
  // Either a turn under way or a changed direction counts as turned.
  EXPECT_EQ(game().back_mode || game().direct_move == 2, c.keys < 2) << "a closed door turns the squad";
}

INSTANTIATE_TEST_SUITE_P(Keys, DoorTest,
                         ::testing::Values(DoorCase{0, 0, false}, DoorCase{1, 1, false}, DoorCase{2, 2, false}));

TEST_F(HazardTest, ATrapTakesThreeQuartersOfTheFullHpAndPushesTheLeaderBackAndForward) {
  played_save();
  open_level();
  start_run();
  // Three quarters of 45 is 33.75, and the check below expects the fraction to be dropped: 33
  // lost, 12 left.
  game().arr_cat_hp[0] = game().arr_cat_hp2[0] = 45;
  const double x = cat(0)->x();
  // One frame of running carries the trap 4.5 px, to exactly 25 px behind the leader's x.
  add_trap(x - 25 + 4.5, 475);
  run_frames(1);
  EXPECT_EQ(game().arr_cat_hp[0], 45 - 33);
  ASSERT_TRUE(game().trap_mode);
  EXPECT_EQ(game().arr_trap_status[0], 2);
  EXPECT_EQ(game().pose_of(0)->current_frame(), 55);
  EXPECT_EQ(game().pose_of(1)->current_frame(), 58);
  const double dist = game().dist_x;
  run_frames(39);  // the recoil began in the trap's frame
  // Forty frames back, counting the trap's own, make 120 px, or 3 px a frame; the next forty undo
  // them.
  EXPECT_EQ(cat(0)->x(), x - 120);
  run_frames(40);
  EXPECT_FALSE(game().trap_mode);
  EXPECT_EQ(cat(0)->x(), x);
  EXPECT_EQ(game().dist_x, dist) << "the world stands still during the recoil";
  EXPECT_EQ(game().pose_of(1)->current_frame(), 1);
}

TEST_F(HazardTest, ALeaderInTheAirPassesOverATrap) {
  played_save();
  open_level();
  start_run();
  const double hp = game().arr_cat_hp[0];
  press_key(38);
  // The leader has to be off the ground before the trap is put under him, or it would spring at
  // once.
  run_frames(2);
  add_trap(cat(0)->x() - 25, 475);
  run_frames(5);
  EXPECT_EQ(game().arr_cat_hp[0], hp);
  EXPECT_EQ(game().arr_trap_status[0], 1);
}

TEST_F(HazardTest, AFatalTrapLeavesTheLeaderBehindAndTheNextCatLeads) {
  played_save();
  open_level();
  start_run();
  // The loss is taken from the full health: 30 of 40 kills a cat with 10 left. Three quarters of
  // the current health would leave it alive.
  game().arr_cat_hp[0] = 10;
  game().arr_cat_hp2[0] = 40;
  // Kept because cat(0) means the next cat once the fallen one has left the lists.
  Ref<MovieClip> fallen = cat(0);
  add_trap(cat(0)->x() - 25 + 4.5, 475);
  run_frames(1);
  ASSERT_EQ(game().arr_cat_skin.size(), 3u);
  EXPECT_EQ(game().arr_cat_skin2[0], 1);
  EXPECT_EQ(game().arr_cat_replay_mode[0], 0);
  // The fallen cat now belongs to the world's layer, no longer to the squad.
  EXPECT_EQ(fallen->parent(), zone("world_zone").get());
  EXPECT_FALSE(game().trap_mode);
}

TEST_F(HazardTest, TeleportFollowersReappearAfter12_23And34FramesAndThePadsRestFor80) {
  played_save();
  open_level();
  start_run();
  game().um_teleport = true;
  run_frames(1);  // the pads are blocked for the first tested frame
  add_pad(cat(0)->x() - 25, 475, 1);
  add_pad(cat(0)->x() + 300, 475, -1);
  run_frames(1);
  ASSERT_EQ(traced("teleport").size(), 1u);
  EXPECT_TRUE(game().game_stop);
  EXPECT_FALSE(cat(0)->visible());
  int flight = 0;
  while (game().game_stop && flight < 200) {
    run_frames();
    ++flight;
  }
  ASSERT_LT(flight, 200);
  EXPECT_TRUE(cat(0)->visible());
  // Counted from the frame in which the leader's flight ended; followers come 11 frames apart.
  const std::array<int, 3> at = {12, 23, 34};
  int frames = 0;
  for (int follower = 1; follower <= 3; ++follower) {
    // Stops one frame before the follower is due, so that both the hidden frame and the visible
    // one are checked.
    while (frames < at[static_cast<std::size_t>(follower - 1)] - 1) {
      run_frames();
      ++frames;
    }
    EXPECT_FALSE(cat(follower)->visible()) << follower;
    run_frames();
    ++frames;
    EXPECT_TRUE(cat(follower)->visible()) << follower;
  }
  EXPECT_TRUE(game().block_tele);
  // Brings the count since the flight's end to 80, with the pads still blocked; frame 81 frees
  // them.
  run_frames(80 - 34);
  EXPECT_TRUE(game().block_tele);
  run_frames(1);
  EXPECT_FALSE(game().block_tele);
}

TEST_F(HazardTest, AFishFliesToTheBasketAndScoresOnArrival) {
  played_save();
  open_level();
  start_run();
  // The last argument is the score. It must not count while the fish is in the air, only once the
  // fly list is empty.
  add_fish(cat(0)->x() + 4.5, 420, 2, 5);
  run_frames(1);
  ASSERT_EQ(game().arr_fish_fly.size(), 1u);
  EXPECT_EQ(game().fish_per_level, 0);
  int frames = 0;
  while (!game().arr_fish_fly.empty() && frames < 200) {
    run_frames();
    ++frames;
  }
  EXPECT_EQ(game().fish_per_level, 5);
  EXPECT_EQ(game().clip("backet_cl")->current_frame(), 1);
}

TEST_F(HazardTest, PassingTheFinishStopsTheRunAndTheSquadWalksOffToTheVictoryTable) {
  played_save();
  open_level();
  start_run();
  add_finish(cat(0)->x() - 2, 475);
  run_frames(1);
  EXPECT_TRUE(game().game_stop);
  ASSERT_EQ(traced("run").back()["op"], "finish");
  int frames = 0;
  while (!game().final_table_cl && frames < 400) {
    run_frames();
    ++frames;
  }
  // After 188 frames the leader is at 1026, after 189 at 1030.5.
  EXPECT_EQ(frames, 189);  // from 180 past 1030 at 4.5 px a frame
  EXPECT_EQ(traced("stage").size(), 1u);
  // Finishing level 1 writes 1 under the key of level 2.
  EXPECT_TRUE(save_equals(save(), level_key(2), 1));
}

}  // namespace
}  // namespace mw::test
