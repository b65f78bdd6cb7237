// Damage to a boss: its bar and hit points on the panel's right side, and its death, which ends
// what can hit it, changes the music, shows its defeat frame and saves it as beaten.
#include <gtest/gtest.h>

#include <string>

#include "save/save_store.h"
#include "tests/level/battle_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

class BossTest : public BattleTest {
 protected:
  void boss_fight(int level, double hp) {
    squad({Fighter{}, Fighter{}});
    Game& g = game();
    g.game_level = level;
    g.boss_mode = g.boss_mode2 = true;
    g.boss_hp = g.boss_hp2 = hp;
    g.boss_cl = DataMovieClip::_sp({}, "boss_vaz", g.zone("fox_zone"), 500, ground);
    g.boss_zone_cl = DataMovieClip::_sp({}, "boss_vaz", g.zone("fox_zone"), 520, 400);
    g.battle_mode = true;
    g.add_panel_battle();
  }
  Ref<MovieClip> boss_bar() { return slot("p_2.skala_hp"); }
  std::string boss_hp_text() { return game().panel_battle_var->text_field("p_2.hp_tx")->text(); }
};

TEST_F(BossTest, TheBarShowsThePercentLost) {
  boss_fight(2, 2000);
  game().set_damage_to_boss(10);
  EXPECT_EQ(boss_bar()->current_frame(), 1);  // 0 % lost shows the first frame
  EXPECT_EQ(boss_hp_text(), "1990");
  game().set_damage_to_boss(990);
  EXPECT_EQ(boss_bar()->current_frame(), 50);
  EXPECT_TRUE(game().boss_mode);
  // The number floats 50 px above the boss's zone.
  EXPECT_EQ(game().arr_last_frame.back()->y(), 350);
  EXPECT_EQ(traced("damage").back()["to"], "boss");
}

struct BossDeathCase {
  std::string name;
  int level;
  int defeat_frame;
  int saved_as;
};

class BossDeathTest : public BossTest, public ::testing::WithParamInterface<BossDeathCase> {};

TEST_P(BossDeathTest, ItsDeathIsShownAndSaved) {
  const BossDeathCase& c = GetParam();
  boss_fight(c.level, 600);
  Game& g = game();
  g.set_damage_to_boss(700);
  EXPECT_FALSE(g.boss_mode);
  EXPECT_EQ(boss_hp_text(), "0");
  EXPECT_EQ(g.boss_cl->current_frame(), c.defeat_frame);
  EXPECT_EQ(g.game_level, c.saved_as);
  EXPECT_EQ(save().get(level_boss_dead_key(c.saved_as)), 1);
  EXPECT_FALSE(save().get(level_boss_dead_key(20)).has_value());
  const bool final_boss = c.saved_as == 4;
  EXPECT_EQ(g.battle_mode, !final_boss);  // bosses 1-3 end through the battle's end
  if (final_boss) {
    EXPECT_EQ(g.speed_game, 3);
    EXPECT_EQ(g.boss_status, 10);
    EXPECT_EQ(cat(0)->clip("cat1")->current_frame(), 64);
  }
  ASSERT_FALSE(traced("death").empty());
  EXPECT_EQ(traced("death").back()["who"], "boss");
}

INSTANTIATE_TEST_SUITE_P(Battle, BossDeathTest,
                         ::testing::Values(BossDeathCase{"boss_1", 1, 6, 1}, BossDeathCase{"boss_2", 2, 4, 2},
                                           BossDeathCase{"boss_3", 3, 3, 3},
                                           BossDeathCase{"final_boss_in_level_20", 20, 7, 4}),
                         CaseName{});

TEST_F(BossTest, ABossFightEndsOnlyOnceTheBossIsDown) {
  boss_fight(2, 100);
  Game& g = game();
  g.battle_end_step();
  EXPECT_TRUE(g.battle_mode);
  g.set_damage_to_boss(100);
  g.battle_end_step();
  EXPECT_FALSE(g.battle_mode);
  EXPECT_EQ(traced("battle").back()["op"], "end");
}

TEST_F(BossTest, TheBossZoneStartsTheFightAndTheFirstTouchStrikes) {
  squad({Fighter{}, Fighter{100, 10, 10, 2, 20}});
  Game& g = game();
  g.game_level = 2;
  g.boss_mode = g.boss_mode2 = true;
  g.boss_hp = g.boss_hp2 = 2000;
  g.boss_zone_cl = DataMovieClip::_sp({}, "boss_vaz", g.zone("fox_zone"), 200, ground);
  g.battle_step();
  ASSERT_TRUE(g.battle_mode);
  EXPECT_EQ(slot("p_2")->current_frame(), 2);
  EXPECT_EQ(slot("p_2.skala_hp.icon_boss_cl")->current_frame(), 2);
  // The leader, a contact cat with its clock at 0, strikes at once and is thrown back.
  EXPECT_EQ(boss_hp_text(), "1990");
  EXPECT_EQ(cat_status(0), 2);
  EXPECT_EQ(g.arr_cat_reload[0], 9000);
  EXPECT_EQ(cat_status(1), 3);  // the shooter advances and shoots at once
  EXPECT_EQ(g.arr_cat_shot[1], 1);
}

}  // namespace
}  // namespace mw::test
