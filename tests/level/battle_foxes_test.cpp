// The foxes' step: the walk in after a reload, the knockback's bounds, the shooter keeping its
// distance; in both run directions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/level/battle_fixture.h"

namespace mw::test {
namespace {

class FoxStepTest : public BattleTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A battle with the leader at home and one fox `ahead` px in front of it.
  int fox_ahead(double ahead, const Fighter& f = Fighter{}) {
    if (!GetParam()) run_left();
    squad({Fighter{}});
    const double sign = GetParam() ? 1 : -1;
    const int n = add_fox(cat(0)->x() + sign * ahead, f);
    game().add_enemy_in_battle(fox(n));
    game().add_panel_battle();
    game().battle_mode = true;
    return n;
  }
  double sign() const { return GetParam() ? 1 : -1; }
};

TEST_P(FoxStepTest, AWalkerDriftsBackThreeQuartersOfAPixelThenComesOnAtMost45) {
  const int n = fox_ahead(300);
  Game& g = game();
  g.arr_fox_reload_mode[0] = 1;
  g.arr_fox_reload[0] = 10;  // runs out in this frame, and the walk's first step follows
  const double start = fox(n)->x();
  g.enemy_f();
  ASSERT_EQ(fox_status(n), 3);
  EXPECT_NEAR((fox(n)->x() - start) * sign(), 0.45, 1e-12);
  double farthest = fox(n)->x();
  for (int f = 0; f < 60; ++f) {
    g.enemy_f();
    if ((fox(n)->x() - farthest) * sign() > 0) farthest = fox(n)->x();
    EXPECT_LE(std::abs(g.arr_fox_kick[0]), 4.5 + 1e-12);
  }
  EXPECT_NEAR((farthest - start) * sign(), 0.75, 1e-9);
  EXPECT_NEAR(g.arr_fox_kick[0], -4.5 * sign(), 1e-12);
}

TEST_P(FoxStepTest, AKnockedBackFoxStopsAtTheScreensEdgeAndReloads) {
  const int n = fox_ahead(480);  // 660 running right, 105 running left
  Game& g = game();
  g.arr_fox_status[0] = 2;
  g.arr_fox_kick[0] = 7.4 * sign();
  g.arr_fox_reload_mode[0] = 1;
  g.arr_fox_reload[0] = 9000;
  for (int f = 0; f < 40 && fox_status(n) == 2; ++f) g.enemy_f();
  EXPECT_EQ(fox_status(n), 5);
  EXPECT_EQ(fox(n)->x(), GetParam() ? 685 : 25);
  EXPECT_EQ(fox(n)->clip("cat1")->current_frame(), 10);
}

TEST_P(FoxStepTest, AShooterBacksOffWhileTheSquadIsWithin80Px) {
  const int n = fox_ahead(80, Fighter{100, 5, 10, 2, 20});
  Game& g = game();
  g.arr_fox_shot[0] = 1;
  g.arr_fox_status[0] = 7;
  const double start = fox(n)->x();
  g.enemy_f();
  EXPECT_EQ((fox(n)->x() - start) * sign(), 3);
  g.enemy_f();  // now 83 px ahead: it holds
  EXPECT_EQ((fox(n)->x() - start) * sign(), 3);
}

INSTANTIATE_TEST_SUITE_P(Battle, FoxStepTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& right) {
                           return right.param ? "running_right" : "running_left";
                         });

}  // namespace
}  // namespace mw::test
