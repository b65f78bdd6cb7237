// Boss 2 on the real loop: the squad turns when it runs past the boss, and no ball flies before
// the leader has touched the hit zone high up in the arena.
#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "platform/display/frame_handlers.h"

namespace mw::test {
namespace {

class BossTwo : public BossRunTest {
 protected:
  void SetUp() override {
    BossRunTest::SetUp();
    start(2);
    ASSERT_TRUE(run_until([&] { return g().boss_status == 4; }, 3000));
  }
};

TEST_F(BossTwo, ThrowsNoBallBeforeTheZoneTouchAndTwoAfter) {
  frames(1500);
  EXPECT_FALSE(g().battle_mode);
  EXPECT_EQ(g().boss_status, 4);
  EXPECT_EQ(g().boss_time, 60);
  EXPECT_TRUE(g().arr_arrow2_skin.empty());
  EXPECT_TRUE(traced("attack").empty());

  // The zone comes down to the leader: the fight starts, and 61 frames later the throw.
  const Ref<MovieClip> lead = g().leader();
  g().boss_zone_cl->set_x(lead->x() - 10);
  g().boss_zone_cl->set_y(lead->y() - 50);
  ASSERT_TRUE(run_until([&] { return g().battle_mode; }, 5));
  EXPECT_EQ(frames_until([&] { return g().boss_status != 4; }, 100), 61);
  // The boss in view, so that its balls start on the screen.
  g().boss_cl->set_x(600);
  ASSERT_TRUE(run_until([&] { return g().arr_arrow2_skin.size() == 2 || g().boss_status == 4; }, 200));
  EXPECT_EQ(g().arr_arrow2_skin.size(), 2u);
  for (const auto& ball : g().arr_arrow2_skin) {
    EXPECT_EQ(symbol_of(ball), "foxser_ball_vaz");
    EXPECT_EQ(ball->scale_x(), 3);
  }
  EXPECT_EQ(g().arr_arrow2_damage[0], 12);
  EXPECT_EQ(g().arr_arrow2_direct[0], 1.2 * g().speed_game);
}

TEST_F(BossTwo, RunningRightPastTheBossTurnsTheSquadRunningLeftDoesNot) {
  const Ref<MovieClip> lead = g().leader();
  ASSERT_TRUE(run_until([&] { return lead->x() > g().boss_cl->x(); }, 400));
  EXPECT_TRUE(traced("turn").empty());
  frames();
  ASSERT_EQ(traced("turn").size(), 1u);
  EXPECT_EQ(traced("turn").front()["dir"], "left");
  // Running left with the boss behind, nothing more turns it at the boss.
  ASSERT_TRUE(run_until([&] { return !g().back_mode; }, 200));
  const std::size_t turns = traced("turn").size();
  frames(30);
  EXPECT_EQ(traced("turn").size(), turns);
}

TEST_F(BossTwo, ABallThrownWhileTheSquadRunsLeftRollsRight) {
  ASSERT_TRUE(run_until([&] { return g().speed_game < 0 && !g().back_mode; }, 600));
  g().battle_mode = true;
  g().boss_cl->set_x(600);
  g().boss_cl->goto_and_stop(3);
  g().boss_status = 5;
  ASSERT_TRUE(run_until([&] { return !g().arr_arrow2_skin.empty(); }, 60));
  const double x = g().arr_arrow2_skin[0]->x();
  frames();
  EXPECT_GT(g().arr_arrow2_skin[0]->x(), x);
}

TEST_F(BossTwo, TheQuakeComesWhenTheDeathAnimationEndsNotAtTheBlow) {
  g().set_damage_to_boss(100000);
  ASSERT_EQ(g().boss_cl->current_frame(), 4);
  frames();
  EXPECT_FALSE(has_frame_handler(&g(), &Game::fix_this_f));
  ASSERT_TRUE(run_until([&] { return !has_frame_handler(&g(), &Game::foxser_f); }, 500));
  EXPECT_EQ(DataMovieClip::_frame(animation()), 1);
  EXPECT_TRUE(has_frame_handler(&g(), &Game::fix_this_f));
  EXPECT_EQ(traced("sound").back()["id"], 37);
}

}  // namespace
}  // namespace mw::test
