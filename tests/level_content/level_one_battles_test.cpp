// Level 1 played on the game's own pack by a new game's squad, with no input after the start:
// the squad fights the foxes of the ground route and wins, whatever the random numbers.
#include <gtest/gtest.h>

#include <string>

#include "builder_fixture.h"
#include "platform/display/runtime.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {

class LevelOneBattles : public BuilderTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelOneBattles, TheNewGameSquadWinsItsBattles) {
  set_tuto(save(), 5, TutoState::shown);
  set_tuto(save(), 6, TutoState::shown);
  services().random = seeded_random(static_cast<unsigned long long>(GetParam()));
  open(1, game_levels());
  g().direct_move = 1;  // built: from now on the run direction, as the level start leaves it
  play_to_result_table(60 * 180);
  const auto runs = traced("run");
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back()["op"], "victory");
  const auto battles = traced("battle");
  ASSERT_GE(battles.size(), 2u);
  EXPECT_EQ(battles.front()["op"], "start");
  EXPECT_EQ(battles.back()["op"], "end");
  EXPECT_GE(g().arr_cat_skin.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOneBattles, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& seed) { return "seed_" + std::to_string(seed.param); });

}  // namespace
}  // namespace mw::test
