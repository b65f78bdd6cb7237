// Level 1's ground route on the game's own pack: with no input after the start the squad runs
// from the start gate to the finish. The foxes are taken out first, so that the run measures the
// ground and nothing of the battles.
#include <gtest/gtest.h>

#include "builder_fixture.h"
#include "platform/display/runtime.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

using LevelOneRun = BuilderTest;

TEST_F(LevelOneRun, TheGroundRouteNeedsNoJump) {
  set_tuto(save(), 5, TutoState::shown);
  set_tuto(save(), 6, TutoState::shown);
  open(1, game_levels());
  for (std::size_t n = 0; n < g().arr_fox_skin.size(); ++n) {
    g().arr_fox_status[n] = 4;
    g().arr_fox_hp[n] = 0;
    g().arr_fox_skin[n]->set_visible(false);
  }
  play_to_result_table(60 * 120);
  const auto runs = traced("run");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back()["op"], "victory");
  EXPECT_TRUE(traced("fall").empty());
  EXPECT_TRUE(traced("turn").empty());
  // Every fish of the ground rows is taken in passing: 11 + 11 + 19 + 8.
  EXPECT_EQ(g().fish_per_level, 49);
}

}  // namespace
}  // namespace mw::test
