// The end of a battle and the regroup: fallen cats leave, the survivors walk back to the homes
// of their indexes, and the squad's handler and the world loop come back in that order.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/event.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "tests/level/battle_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

class RegroupTest : public BattleTest {
 protected:
  // A battle whose last fox has just fallen, with the leader at x; then the battle's end.
  void end_battle_with_leader_at(double x) {
    squad({Fighter{}});
    cat(0)->set_x(x);
    Game& g = game();
    start_run();
    g.battle_mode = true;
    g.add_panel_battle();
    g.battle_end_step();
  ASSERT_FALSE(g.battle_mode);
  }
};

struct RegroupCase {
  std::string name;
  bool right;
  double ahead;       // px ahead of the home in the run direction (negative: behind)
  int run_frames;     // frames in the first state
  int brake_frames;   // frames braking
  int first_state;
};

class RegroupDistanceTest : public RegroupTest, public ::testing::WithParamInterface<RegroupCase> {};

TEST_P(RegroupDistanceTest, RunsBackBrakesAndStopsAtHome) {
  const RegroupCase& c = GetParam();
  if (!c.right) run_left();
  const double home = c.right ? 180 : 585;
  end_battle_with_leader_at(c.right ? home + c.ahead : home - c.ahead);
  ASSERT_EQ(cat_status(0), c.first_state);
  const int first = frames_while([&] { return cat_status(0) == c.first_state; });
  EXPECT_EQ(first, c.run_frames);
  if (c.brake_frames > 0) {
    EXPECT_EQ(cat_status(0), 5);
    EXPECT_EQ(cat(0)->clip("cat1")->current_frame(), 9);
    EXPECT_EQ(frames_while([&] { return cat_status(0) == 5; }), c.brake_frames);
  }
  // Home on the frame of arrival, and the run resumes in the same frame.
  EXPECT_EQ(cat(0)->x(), home);
  EXPECT_EQ(cat_status(0), 1);
  EXPECT_TRUE(has_frame_handler(&game(), &Game::cats_f));
  EXPECT_FALSE(has_frame_handler(&game(), &Game::go_after_battle_f));
}

INSTANTIATE_TEST_SUITE_P(Battle, RegroupDistanceTest,
                         ::testing::Values(RegroupCase{"right_150_ahead", true, 150, 23, 15, 1},
                                           RegroupCase{"left_150_ahead", false, 150, 23, 15, 1},
                                           RegroupCase{"right_60_ahead", true, 60, 14, 0, 2},
                                           RegroupCase{"left_60_ahead", false, 60, 14, 0, 2},
                                           RegroupCase{"right_45_behind", true, -45, 10, 0, 3},
                                           RegroupCase{"left_45_behind", false, -45, 10, 0, 3}),
                         CaseName{});

TEST_F(RegroupTest, ASquadAtHomeResumesOnTheNextFrame) {
  end_battle_with_leader_at(180);
  EXPECT_EQ(cat_status(0), 4);
  EXPECT_EQ(cat(0)->clip("cat1")->current_frame(), 6);
  EXPECT_FALSE(has_frame_handler(&game(), &Game::cats_f));
  run_frames();
  EXPECT_EQ(cat_status(0), 1);
  EXPECT_TRUE(has_frame_handler(&game(), &Game::cats_f));
  EXPECT_TRUE(has_frame_handler(&game(), &Game::world_f));
}

TEST_F(RegroupTest, ADeadLeaderLeavesAndFollowerOneLeadsFromHome) {
  run_left();
  squad({Fighter{}, Fighter{}, Fighter{}});
  Game& g = game();
  start_run();
  g.battle_mode = true;
  g.add_panel_battle();
  g.arr_cat_hp[0] = 0;
  g.arr_cat_status[0] = 68;
  const double skin_of_second = g.arr_cat_skin2[1];
  g.battle_end_step();
  ASSERT_FALSE(g.battle_mode);
  ASSERT_EQ(g.arr_cat_skin.size(), 2u);
  EXPECT_EQ(g.arr_cat_skin2[0], skin_of_second);
  EXPECT_EQ(g.arr_cat_replay_mode[0], 0);
  EXPECT_EQ(g.arr_cat_replay_mode[1], 1);
  // Follower 1 stood at 634.5 and now walks on to the leader's home 585; follower 2 to 634.5.
  EXPECT_EQ(cat_status(0), 3);
  EXPECT_EQ(cat_status(1), 3);
  frames_while([&] { return g.arr_cat_status[0] != 1; }, 40);
  EXPECT_EQ(cat(0)->x(), 585);
  EXPECT_EQ(cat(1)->x(), 634.5);
}

TEST_F(RegroupTest, TheNewestTrailEntriesReplayTheRunPose) {
  squad({Fighter{}, Fighter{}});
  Game& g = game();
  for (std::size_t e = 0; e < g.arr_cat_moves_frame2.size(); ++e) g.arr_cat_moves_frame2[e] = 10;
  start_run();
  g.battle_mode = true;
  g.add_panel_battle();
  g.battle_end_step();
  ASSERT_FALSE(g.battle_mode);
  const std::size_t size = g.arr_cat_moves_frame2.size();
  for (std::size_t j = 0; j < 36; ++j) {
    const std::size_t e = size - 36 + j;
    EXPECT_EQ(g.arr_cat_moves_frame2[e], 1);
    EXPECT_EQ(g.arr_cat_moves_frame3[e], static_cast<double>(j + 1));
    EXPECT_EQ(g.arr_cat_moves_frame[e], 1);
  }
  EXPECT_EQ(g.arr_cat_moves_frame2[size - 37], 10);
  EXPECT_EQ(traced("battle").back()["op"], "end");
}

bool jump_input(Game& g) {
  Stage& stage = runtime::stage();
  return stage.has_event_listener(event::key_down, &g, &Game::key_down_f) ||
         stage.has_event_listener(event::mouse_down, &g, &Game::click_f);
}

TEST_F(RegroupTest, TheJumpInputIsAwayDuringTheRegroup) {
  end_battle_with_leader_at(150);
  EXPECT_FALSE(jump_input(game()));
  frames_while([&] { return cat_status(0) != 1; }, 20);
  EXPECT_TRUE(jump_input(game()));
}

TEST_F(RegroupTest, WithoutTheJumpInputTheRegroupAddsNone) {
  game().can_add_jump_to = false;
  end_battle_with_leader_at(180);
  run_frames();
  EXPECT_TRUE(has_frame_handler(&game(), &Game::cats_f));
  EXPECT_FALSE(jump_input(game()));
}

}  // namespace
}  // namespace mw::test
