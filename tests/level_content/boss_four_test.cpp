// The final boss on the real loop: the cut-scene of level 20 (the zone touch that saves the boss
// for the map, the slow motion of the leap through the mirror and its end), the boss run of
// number 4 that starts in the throne hall, the fight's rhythm and the slide after the death.
#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"

namespace mw::test {
namespace {

using FinalBoss = BossRunTest;

double fps() { return runtime::stage().frame_rate(); }

// Brings a zone onto the leader.
void onto_leader(Game& g, const Ref<MovieClip>& zone) {
  zone->set_x(g.leader()->x() - 10);
  zone->set_y(g.leader()->y() - 40);
}

TEST_F(FinalBoss, TheCutSceneSavesTheBossAtTheTouchAndRunsSlowOnlyThroughTheLeap) {
  set_tuto(save(), 5, TutoState::shown);
  set_tuto(save(), 6, TutoState::shown);
  open(20, game_levels());
  runtime::stage().add_child(Ref<DisplayObject>(&g()));
  ASSERT_TRUE(has_frame_handler(&g(), &Game::mirrow_dead_f));
  EXPECT_EQ(g().boss_status, 1);
  EXPECT_FALSE(g().boss_mode2);
  runtime::stage().key_down(40);
  runtime::stage().key_up(40);
  frames(100);
  EXPECT_EQ(g().boss_status, 1);
  EXPECT_NE(save().get(level_boss_key(4)), 1.0);

  onto_leader(g(), g().boss_zone2_cl);
  frames();
  EXPECT_EQ(g().boss_status, 2);
  EXPECT_EQ(save().get(level_boss_key(4)), 1.0);  // at once, before any fight
  EXPECT_EQ(fps(), 60);

  onto_leader(g(), g().boss_platform);
  frames();
  ASSERT_EQ(g().boss_status, 3);
  EXPECT_EQ(g().leader()->clip("cat1")->current_frame(), 63);
  ASSERT_TRUE(run_until([&] { return g().boss_status == 4; }, 200));
  EXPECT_EQ(fps(), 20);
  EXPECT_EQ(g().mirrow_dead_cl->current_frame(), 2);
  // The slow motion lasts until the leader falls.
  g().arr_cat_jump[0] = 0;
  g().arr_cat_fall[0] = 1;
  frames();
  EXPECT_EQ(g().boss_status, 5);
  EXPECT_EQ(fps(), 60);
}

TEST_F(FinalBoss, LeavingDuringTheSlowMotionRestores60Fps) {
  open(20, game_levels());
  g().boss_status = 3;
  runtime::stage().add_child(Ref<DisplayObject>(&g()));
  g().set_cat_pose(0, 63);
  ASSERT_TRUE(run_until([&] { return g().boss_status == 4; }, 200));
  ASSERT_EQ(fps(), 20);
  g().delete_f();
  EXPECT_EQ(fps(), 60);
  EXPECT_FALSE(has_frame_handler(&g(), &Game::mirrow_dead_f));
}

TEST_F(FinalBoss, TheBossRunStartsInTheThroneHall) {
  start(4);
  EXPECT_EQ(g().dist_x, 6030);
  EXPECT_EQ(g().boss_status, 6);
  EXPECT_TRUE(g().boss_mode2);
  EXPECT_FALSE(g().boss_mode);
  EXPECT_EQ(g().game_level, 4);
  EXPECT_FALSE(has_frame_handler(&g(), &Game::mirrow_dead_f));
  // The cut-scene comes in at the end of the start walk and passes state 6 in its first frame.
  ASSERT_TRUE(run_until([&] { return has_frame_handler(&g(), &Game::mirrow_dead_f); }, 200));
  frames();
  EXPECT_EQ(g().boss_status, 7);
  EXPECT_EQ(g().arr_cat_jump[0], 5);
  EXPECT_NE(save().get(level_boss_key(4)), 1.0);
}

TEST_F(FinalBoss, TheCutSceneGoesOnUnderThePausePanelAndTheFightWaitsForItsEnd) {
  start(4);
  ASSERT_TRUE(run_until([&] { return g().boss_status == 8; }, 600));
  g().pausa_f();
  ASSERT_TRUE(g().game_pausa);
  ASSERT_TRUE(run_until([&] { return has_frame_handler(&g(), &Game::foxosord_f); }, 3000));
  frames(30);
  EXPECT_EQ(g().boss_time, 50);
  EXPECT_EQ(g().boss_status, 1);
  g().pausa2_f();
  frames();
  EXPECT_EQ(g().boss_time, 49);
}

TEST_F(FinalBoss, TheFirstAttackComesAfter51FramesAndEachNext121AfterTheLast) {
  start(4);
  ASSERT_TRUE(run_until([&] { return has_frame_handler(&g(), &Game::foxosord_f); }, 3000));
  EXPECT_TRUE(g().battle_mode);
  EXPECT_TRUE(g().boss_mode);
  EXPECT_FALSE(has_frame_handler(&g(), &Game::mirrow_dead_f));
  EXPECT_EQ(g().panel_battle_var->clip("p_2.skala_hp.icon_boss_cl")->current_frame(), 4);
  g().boss_hp = g().boss_hp2 = 1e9;
  const auto frames_to = [&](int state) { return frames_until([&] { return g().boss_status == state; }, 1000); };
  EXPECT_EQ(frames_to(2), 51);
  EXPECT_EQ(g().boss_cl->current_frame(), 3);
  frames_to(1);
  EXPECT_EQ(frames_to(2), 121);
  EXPECT_EQ(g().boss_cl->current_frame(), 4);  // the next variant
}

TEST_F(FinalBoss, ItsDeathSlidesTheHall273PxThenWaitsForTheLastFrame) {
  start(4);
  ASSERT_TRUE(run_until([&] { return has_frame_handler(&g(), &Game::foxosord_f); }, 3000));
  g().set_damage_to_boss(1e9);
  ASSERT_EQ(g().boss_status, 10);
  const double x0 = g().boss_cl->x();
  EXPECT_EQ(frames_until([&] { return g().boss_status != 10; }, 200), 91);
  EXPECT_EQ(x0 - g().boss_cl->x(), 273);
  ASSERT_TRUE(run_until([&] { return g().boss_status == 12; }, 300));
  EXPECT_EQ(DataMovieClip::_frame(animation()), 1);
  EXPECT_EQ(save().get(level_boss_dead_key(4)), 1.0);
}

}  // namespace
}  // namespace mw::test
