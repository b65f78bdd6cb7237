// The start of a battle: joiners, two engagements in one frame, a leader caught rising, and the
// handler order that the regroup leaves (the squad's step before the world loop).
#include <gtest/gtest.h>

#include "tests/level/battle_fixture.h"

namespace mw::test {
namespace {

int sounds(const TraceLines& lines, int id) {
  int n = 0;
  for (const auto& l : lines)
    if (l["id"] == id) ++n;
  return n;
}

TEST_F(BattleTest, TheEngagedFoxBringsTheFoxesStandingNearIt) {
  run_left();
  squad({Fighter{}, Fighter{}});
  const int engaged = add_fox(565, Fighter{});
  const int near = add_fox(565 - 289, Fighter{30, 5, 10, 2, 20});
  const int far = add_fox(565 - 290, Fighter{});
  const int higher = add_fox(565 - 100, Fighter{});
  fox(higher)->set_y(ground - 15);
  game().battle_step();
  Game& g = game();
  ASSERT_TRUE(g.battle_mode);
  ASSERT_EQ(g.arr_enemy_in_battle.size(), 2u);
  EXPECT_EQ(g.arr_enemy_in_battle[0], fox(engaged));
  EXPECT_EQ(g.arr_enemy_in_battle[1], fox(near));
  EXPECT_EQ(fox_status(near), 7);  // a shooter takes its shooting position
  EXPECT_EQ(fox(near)->current_frame(), 1);  // running left, the foxes turn to face right
  EXPECT_EQ(g.arr_fox_reload_mode[static_cast<std::size_t>(near)], 1);
  EXPECT_EQ(fox_status(far), 1);
  EXPECT_EQ(fox_status(higher), 1);
  EXPECT_EQ(fox(far)->current_frame(), 2);
  for (int k : {0, 1}) {
    EXPECT_EQ(g.arr_cat_reload[static_cast<std::size_t>(k)], k == 0 ? 9000 - 50 : 9000);
    EXPECT_EQ(cat(k)->clip("cat1")->current_frame(), 10);
  }
  EXPECT_EQ(g.end_arr_before_battle, 0);
}

TEST_F(BattleTest, TwoFoxesTouchedInOneFrameEachStartAnEngagement) {
  squad({Fighter{}});
  add_fox(190, Fighter{});
  add_fox(205, Fighter{});
  game().battle_step();
  EXPECT_EQ(traced("battle").size(), 2u);
  EXPECT_EQ(sounds(traced("sound"), 3), 2);
  EXPECT_EQ(game().arr_enemy_in_battle.size(), 2u);
}

TEST_F(BattleTest, ALeaderRisingAboveTheFoxFallsInstead) {
  squad({Fighter{}});
  Game& g = game();
  cat(0)->set_y(ground - 30);
  g.arr_cat_jump[0] = 1;
  g.arr_cat_acc[0] = 3;
  add_fox(195, Fighter{});
  g.battle_step();
  ASSERT_TRUE(g.battle_mode);
  EXPECT_EQ(g.arr_cat_jump[0], 0);
  EXPECT_EQ(g.arr_cat_fall[0], 1);
  EXPECT_EQ(g.arr_cat_acc[0], 0);
}

TEST_F(BattleTest, ALeaderBelowTheFoxsFeetStartsNoBattle) {
  squad({Fighter{}});
  add_fox(195, Fighter{});
  fox(0)->set_y(ground - 2);
  game().battle_step();
  EXPECT_FALSE(game().battle_mode);
}

// Before the first battle the world loop runs before the squad's step; the regroup registers
// both again, the squad's step first. So the world scrolls in the frame of the first engagement
// but not of the second, and it still scrolls once in the frame in which the second battle ends.
TEST_F(BattleTest, AfterTheFirstRegroupTheSquadsStepRunsBeforeTheWorld) {
  squad({Fighter{}});
  Game& g = game();
  const int first = add_fox(200, Fighter{});
  const int second = add_fox(500, Fighter{});
  g.arr_scene[1].push_back(fox(second));  // it scrolls with the level
  start_run();
  double before = g.dist_x;
  run_frames();
  ASSERT_TRUE(g.battle_mode);
  EXPECT_EQ(g.dist_x - before, 4.5);

  g.set_damage_to_fox(1000, first);
  before = g.dist_x;
  run_frames();
  ASSERT_FALSE(g.battle_mode);
  EXPECT_EQ(g.dist_x - before, 0);
  frames_while([&] { return !has_frame_handler(&g, &Game::world_f); }, 100);

  for (int n = 0; n < 200 && !g.battle_mode; ++n) {
    before = g.dist_x;
    run_frames();
  }
  ASSERT_TRUE(g.battle_mode);
  EXPECT_EQ(g.dist_x - before, 0);

  g.set_damage_to_fox(1000, second);
  before = g.dist_x;
  run_frames();
  ASSERT_FALSE(g.battle_mode);
  EXPECT_EQ(g.dist_x - before, 4.5);
}

}  // namespace
}  // namespace mw::test
