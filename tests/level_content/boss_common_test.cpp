// What every boss run shares, on the real loop: the intro takes the jump input away until the
// fight, the pause holds the boss and its projectiles, the exit routine leaves no boss handler
// behind, and the screen shake runs once and ends where it began.
#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "level/record_group.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

using BossCommon = BossRunTest;

// True while at least one of the five handlers named here is still attached to this game object.
// The exit test asks it before and after delete_f, so a false answer at the end means that
// something was removed.
bool boss_handler_left(Game& g) {
  return has_frame_handler(&g, &Game::foxzilla_f) || has_frame_handler(&g, &Game::foxzilla_move_f) ||
         has_frame_handler(&g, &Game::foxser_f) || has_frame_handler(&g, &Game::gladofox_f) ||
         has_frame_handler(&g, &Game::fix_this_f);
}

// The parameter is the boss number, 1 to 3, which goes straight to start().
class EveryBoss : public BossRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBoss, TheBuilderSetsUpTheArenaAndItsHandler) {
  start(GetParam());
  // Indexed by boss number less one, so boss 3 reads 3000. A further number in the suite's Values
  // needs an entry here too, or the read goes past the end.
  static constexpr double hp[] = {600, 2000, 3000};
  EXPECT_EQ(g().boss_hp, hp[GetParam() - 1]);
  EXPECT_EQ(g().boss_hp2, g().boss_hp);
  EXPECT_EQ(g().boss_status, 1);
  ASSERT_TRUE(g().boss_cl);
  ASSERT_TRUE(g().boss_zone_cl);
  EXPECT_EQ(g().boss_cl->current_frame(), 1);
  EXPECT_EQ(g().boss_platform != nullptr, GetParam() == 3);
  EXPECT_TRUE(g().finish_cl);
  EXPECT_EQ(g().dist_x, 765);
}

TEST_P(EveryBoss, NoJumpFromTheTitleToTheEndOfTheIntro) {
  start(GetParam());
  ASSERT_TRUE(run_until([&] { return g().boss_status == 2; }, 600));
  // The title is up and the boss music fades in.
  bool title = false;
  for (const auto& clip : g().arr_last_frame) title = title || symbol_of(clip) == "title_boss_vaz";
  EXPECT_TRUE(title);
  // Each pass offers both ways to jump, key 38 and a tap, before it runs one frame, so every state
  // below 4 meets the input at least once.
  while (g().boss_status < 4) {
    runtime::stage().key_down(38);
    runtime::stage().key_up(38);
    runtime::stage().pointer_down(300, 300);
    runtime::stage().pointer_up(300, 300);
    frames();
    ASSERT_EQ(g().arr_cat_jump[0], 0) << "state " << g().boss_status;
    // An ASSERT inside frames() leaves only frames(), so a broken invariant has to be looked for
    // here or the loop would go on.
    if (g().boss_status >= 4 || HasFatalFailure()) break;
  }
  EXPECT_TRUE(has_frame_handler(&g(), &Game::world_f));
  EXPECT_TRUE(has_frame_handler(&g(), &Game::cats_f));
}

TEST_P(EveryBoss, ThePausePanelShowsTheBossRunsSketch) {
  start(GetParam());
  frames(100);
  g().pausa_f();
  ASSERT_TRUE(g().pausa_var);
  EXPECT_EQ(g().pausa_var->clip("sheme_cl")->current_frame(), 21);
}

TEST_P(EveryBoss, TheExitRoutineLeavesNoBossHandler) {
  start(GetParam());
  run_until([&] { return g().boss_status >= 4; }, 3000);
  // Added by hand, so that delete_f has a shake to remove whichever boss runs and whatever attack
  // it has reached.
  g().registrations.add_frame_handler(&g(), &Game::fix_this_f);
  ASSERT_TRUE(boss_handler_left(g()));
  g().delete_f();
  EXPECT_FALSE(boss_handler_left(g()));
}

INSTANTIATE_TEST_SUITE_P(Bosses, EveryBoss, ::testing::Values(1, 2, 3));

TEST_F(BossCommon, TheLeaderInTheAirPutsOffTheStopUntilItLands) {
  start(1);
  ASSERT_TRUE(run_until([&] { return g().dist_x > 1990; }, 600));
  // The jump is loaded just before the stopping point, so the leader is still up when the distance
  // passes 2005 and state 2 goes on. State 3 comes only with the landing, by which time the run
  // has gone beyond 2020.
  g().load_cat_jump(0);
  ASSERT_TRUE(run_until([&] { return g().dist_x > 2005; }, 20));
  EXPECT_EQ(g().boss_status, 2);
  ASSERT_TRUE(run_until([&] { return g().boss_status == 3; }, 100));
  EXPECT_EQ(g().ch_hit_cat_down_only_check(0), 1);
  EXPECT_GT(g().dist_x, 2020);
}

TEST_F(BossCommon, ThePauseHoldsTheBossItsProjectilesAndTheSlide) {
  start(1);
  to_fight();
  frames(10);  // the slide runs
  ASSERT_GT(g().time_foxzilla_mode, 0);
  // A wait this long keeps the boss from attacking, so nothing but the pause explains what stands
  // still.
  g().boss_time = 100000;
  Ref<MovieClip> rocket = DataMovieClip::_sp({}, "rocket_vaz", g().zone("up_all_zone"), 400, 200);
  record::push(static_cast<BossRockets&>(g()), rocket, 1.0, 30.0, 100.0, 0.0, 0.0);
  Ref<MovieClip> bullet = DataMovieClip::_sp({}, "fox_pula_vaz", g().zone("up_all_zone"), 300, 200);
  record::push(static_cast<BossBullets&>(g()), bullet, 0.5, 0.5);
  g().pausa_f();
  // The values to compare are read after pausa_f, so that whatever moved before the pause does not
  // count.
  const int boss_frame = animation()->current_frame();
  const int slide = g().time_foxzilla_mode;
  const double cat_x = cat_clip_x(0);
  const std::size_t puffs = g().arr_pusok_rocket.size();
  frames(20);
  EXPECT_EQ(rocket->x(), 400);
  EXPECT_EQ(rocket->y(), 200);
  EXPECT_EQ(bullet->x(), 300);
  EXPECT_EQ(animation()->current_frame(), boss_frame);
  EXPECT_EQ(g().time_foxzilla_mode, slide);
  EXPECT_EQ(cat_clip_x(0), cat_x);
  EXPECT_EQ(g().arr_pusok_rocket.size(), puffs);
  g().pausa2_f();
  frames();
  // One frame is enough to show movement. The rocket was never rotated and so heads straight up,
  // which is why its y is checked and not its x.
  EXPECT_NE(rocket->y(), 200);
  EXPECT_NE(bullet->x(), 300);
  EXPECT_EQ(g().time_foxzilla_mode, slide - 1);
}

TEST_F(BossCommon, TheShakeGoesDownAndUpThreeTimesAndEndsWhereItBegan) {
  start(1);
  frames(5);
  const double y0 = g().y();
  g().registrations.add_frame_handler(&g(), &Game::fix_this_f);
  std::vector<double> offsets;
  for (int f = 0; f < 30; ++f) {
    frames();
    offsets.push_back(g().y() - y0);
  }
  // Offsets from y0 in px: four frames down by 3 each, then four back up. Three rounds of 8 fill
  // frames 0 to 23, so frame 8 is at 3 again and frame 23 at 0; the six frames after that must
  // stay at rest.
  const std::vector<double> cycle = {3, 6, 9, 12, 9, 6, 3, 0};
  for (std::size_t f = 0; f < 24; ++f) EXPECT_EQ(offsets[f], cycle[f % 8]) << "frame " << f;
  for (std::size_t f = 24; f < 30; ++f) EXPECT_EQ(offsets[f], 0);
  EXPECT_FALSE(has_frame_handler(&g(), &Game::fix_this_f));
  // A second shake in the same run does nothing.
  g().registrations.add_frame_handler(&g(), &Game::fix_this_f);
  frames(10);
  EXPECT_EQ(g().y(), y0);
  EXPECT_FALSE(has_frame_handler(&g(), &Game::fix_this_f));
}

}  // namespace
}  // namespace mw::test
