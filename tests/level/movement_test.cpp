// The leader's jump and fall, the pit fall, turn-arounds and the camera on the real run loop.
#include <gtest/gtest.h>

#include <cmath>

#include "level_fixture.h"

namespace mw::test {
namespace {

using MovementTest = LevelTest;

// y grows downwards, so the top of the jump is the smallest y seen. The limits of 100 frames turn
// a jump that does not end into a failed count instead of a hang.
TEST_F(MovementTest, AJumpRises17FramesTo132Point6AndLands23FramesLater) {
  played_save();
  open_level();
  start_run();
  press_key(38);
  ASSERT_EQ(game().arr_cat_jump[0], 1);
  int rising = 0;
  double top = 475;
  while (game().arr_cat_jump[0] == 1 && rising < 100) {
    run_frames();
    ++rising;
    top = std::min(top, cat(0)->y());
  }
  EXPECT_EQ(rising, 17);
  EXPECT_NEAR(475 - top, 132.6, 1e-9);
  int falling = 0;
  while (game().arr_cat_fall[0] == 1 && falling < 100) {
    run_frames();
    ++falling;
  }
  EXPECT_EQ(falling, 23);
  EXPECT_EQ(cat(0)->y(), 475);
  EXPECT_EQ(game().cat1_const_y, 475);
}

TEST_F(MovementTest, FollowersRepeatTheJump11_22And33FramesLate) {
  played_save();
  open_level();
  start_run();
  press_key(38);
  run_frames(1);
  // The trail records the height a frame begins with, so follower 1 shows the leader's first
  // step up twelve frames on, the others eleven frames after each other.
  const double leader_y = cat(0)->y();
  run_frames(1);
  // Counted from the key press, the followers are compared after frames 13, 24 and 35, each
  // against the height the leader had after frame 1.
  for (int follower = 1; follower <= 3; ++follower) {
    run_frames(11);
    EXPECT_DOUBLE_EQ(cat(follower)->y(), leader_y) << "follower " << follower;
  }
}

TEST_F(MovementTest, AJumpIsRefusedInTheAirDuringABattleAndOverTheControls) {
  played_save();
  open_level();
  start_run();
  tap_at(700, 20);
  EXPECT_EQ(game().arr_cat_jump[0], 0);
  game().battle_mode = true;
  press_key(38);
  EXPECT_EQ(game().arr_cat_jump[0], 0);
  game().battle_mode = false;
  tap_at(300, 300);
  EXPECT_EQ(game().arr_cat_jump[0], 1);
  // The rise takes 17 frames, so after 20 the leader is on its way down.
  run_frames(20);
  ASSERT_EQ(game().arr_cat_fall[0], 1);
  const double acc = game().arr_cat_acc[0];
  press_key(38);
  EXPECT_EQ(game().arr_cat_jump[0], 0);
  // An unchanged acceleration shows that the refused press did not disturb the fall either.
  EXPECT_EQ(game().arr_cat_acc[0], acc);
}

TEST_F(MovementTest, APitFallReaches1400In72FramesAndTheDefeatTableFollowsOnThe121stFrame) {
  played_save();
  open_level();
  start_run();
  // The zone is 90 px wide, so starting 45 px to the left centres it on the leader.
  add_dead_zone(cat(0)->x() - 45, 475);
  run_frames(1);
  ASSERT_EQ(traced("fall").size(), 1u);
  // The frame that started the fall is not part of the 72. The loop can read the last "run" line
  // at once because start_run has already traced "walk" and "go".
  int frames = 0;
  while (traced("run").back()["op"] != "defeat" && frames < 200) {
    run_frames();
    ++frames;
  }
  EXPECT_EQ(frames, 72);
  EXPECT_GT(cat(0)->y(), 1400);
  // The defeat is traced when the leader passes 1400, but the table waits: after 120 more frames
  // there is still none, and the next one brings it.
  run_frames(120);
  EXPECT_FALSE(game().final_table_cl);
  run_frames(1);
  EXPECT_TRUE(game().final_table_cl);
}

class TurnAroundTest : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(TurnAroundTest, TakesFortyTwoFramesAndEndsInTheMirroredHomes) {
  played_save();
  open_level();
  start_run();
  const int cats = GetParam();
  // Cats are taken from the end, so the leader keeps index 0. record::erase removes the entry from
  // each array of the group, as the invariant check in run_frames needs equal lengths.
  while (static_cast<int>(game().arr_cat_skin.size()) > cats)
    record::erase(game().cats(), game().arr_cat_skin.size() - 1);
  // Two pixels ahead of the leader, so the first frame already reaches the wall.
  add_wall(cat(0)->x() + 2, 475);
  run_frames(1);
  ASSERT_TRUE(game().back_mode);
  // While turning, the speed is three times the normal 4.5 and already has the new direction's
  // sign; it drops to -4.5 once the squad stands in its mirrored homes.
  EXPECT_EQ(game().speed_game, -13.5);
  int frames = 0;
  while (game().back_mode && frames < 100) {
    run_frames();
    ++frames;
  }
  EXPECT_EQ(frames, 42);
  EXPECT_EQ(game().speed_game, -4.5);
  EXPECT_EQ(game().direct_move, 2);
  for (int k = 0; k < cats; ++k) EXPECT_EQ(cat(k)->x(), Game::cat2_i_x[static_cast<std::size_t>(k)]);
}

INSTANTIATE_TEST_SUITE_P(SquadSizes, TurnAroundTest, ::testing::Values(1, 2, 3, 4));

TEST_F(MovementTest, ACameraStepUpTakesTwentyFramesOfSixPixels) {
  played_save();
  open_level();
  start_run();
  // Gives the leader ground at the new height, 135 px above the old floor; without it the leader
  // would fall during the camera step.
  add_floor(cat(0)->x() - 45, 340);
  cat(0)->set_y(340);
  game().cat1_const_y = 340;
  run_frames(1);
  ASSERT_TRUE(game().world_go);
  // The frame that sets world_go is not one of the twenty: 19 more leave the step running and the
  // 20th ends it, at 20 * 6 = 120 px.
  run_frames(19);
  EXPECT_TRUE(game().world_go);
  run_frames(1);
  EXPECT_FALSE(game().world_go);
  EXPECT_EQ(game().world_pos, 120);
  EXPECT_EQ(game().world_pos_y, 1);
  // The drawn height is cat1_const_y plus the camera offset: 340 + 120 = 460.
  EXPECT_EQ(cat(0)->y(), 460);
}

struct DownCase {
  int wait;    // frames without a step before the leader drops below 415
  int frames;  // frames the step down takes
};

class CameraDownTest : public LevelTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(CameraDownTest, AStepDownIsQuickSoonAfterTheLastStep) {
  const DownCase c = GetParam();
  played_save();
  open_level();
  start_run();
  game().world_pos = 120;
  game().world_pos_y = 1;
  // The counter runs down from 10 after a step, so waits of 0, 9 and 11 frames give 10, 1 and -1.
  game().time_after_new = 10 - c.wait;
  game().arr_cat_jump[0] = 0;
  game().arr_cat_fall[0] = 1;
  // The two heights must agree with the offset of 120 set above: 300 + 120 = 420, which is just
  // below the limit of 415.
  cat(0)->set_y(420);
  game().cat1_const_y = 300;
  run_frames(1);
  ASSERT_TRUE(game().world_go);
  int frames = 0;
  while (game().world_go && frames < 50) {
    run_frames();
    ++frames;
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(game().world_pos, 0);
}

// The step covers 120 px in each case: 12 px a frame while the counter is above zero, 6 px a frame
// once it has run out.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDownTest, ::testing::Values(DownCase{0, 10}, DownCase{9, 10}, DownCase{11, 20}));

}  // namespace
}  // namespace mw::test
