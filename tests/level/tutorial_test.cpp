// The first run's three tips: where they stop the run, what closes them, the one jump they give.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

using TutorialTest = LevelTest;

TEST_F(TutorialTest, ThreeTipsHoldTheRunAtTheirDistancesAndTheThirdJumps) {
  new_game(save());
  open_level();
  start_run();
  // Runs until a tip shows (at most `limit` frames); the distance it showed at.
  auto run_to_tip = [this](int limit) {
    for (int f = 0; f < limit && !game().tuto_cl; ++f) run_frames();
    return game().dist_x;
  };
  EXPECT_FALSE(game().can_add_jump_to);
  EXPECT_FALSE(runtime::stage().has_event_listener(event::mouse_down, &game(), &Game::click_f));

  EXPECT_GE(run_to_tip(200), 1000);
  EXPECT_TRUE(save_equals(save(), tuto_key(5), 2));
  EXPECT_TRUE(game().game_stop);
  EXPECT_TRUE(game().game_pausa);
  const double held = game().dist_x;
  run_frames(30);
  EXPECT_EQ(game().dist_x, held);
  press_key(38);  // no key closes the first tips
  EXPECT_TRUE(game().tuto_cl);
  tap_at(300, 300);
  EXPECT_FALSE(game().tuto_cl);
  EXPECT_FALSE(game().game_stop);

  EXPECT_GE(run_to_tip(200), 1230);
  tap_at(300, 300);
  EXPECT_GE(run_to_tip(600), 3080);
  press_key(40);  // only the jump key closes the third
  EXPECT_TRUE(game().tuto_cl);
  press_key(38);
  EXPECT_FALSE(game().tuto_cl);
  EXPECT_EQ(game().arr_cat_jump[0], 1);

  const TraceLines tips = traced("tip");
  ASSERT_EQ(tips.size(), 6u);
  EXPECT_EQ(tips[4]["n"], 3);
  EXPECT_EQ(tips[4]["op"], "show");
  run_frames(60);
  tap_at(300, 300);
  EXPECT_EQ(game().arr_cat_jump[0], 0) << "the tutorial run has no jump input of its own";
}

TEST_F(TutorialTest, LeavingBeforeTheFirstTipKeepsTheTutorialForTheNextRun) {
  new_game(save());
  open_level();
  start_run();
  game().bt_map_f();
  for (int f = 0; f < 30 && main->current_label() == "loc1"; ++f) run_frames();
  EXPECT_TRUE(save_equals(save(), tuto_key(5), 1));
}

}  // namespace
}  // namespace mw::test
