// The squad's battle step on the real run handlers: knockbacks, reload clocks, the melee
// exchange and critical hits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/level/battle_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Direction x the random part of the knockback (0..2 px a frame).
struct KnockbackCase {
  std::string name;
  bool right;
  int random_part;
  int frames;
  double distance;
};

class KnockbackTest : public BattleTest, public ::testing::WithParamInterface<KnockbackCase> {};

// The leader runs into a contact fox: the touch knocks both back. The cat slows by 0.2 a frame
// until its kick points forward again, then reloads in place.
TEST_P(KnockbackTest, LastsAndCoversAsItsStartSpeedGives) {
  const KnockbackCase& c = GetParam();
  if (!c.right) run_left();
  squad({Fighter{}});
  add_fox(c.right ? 200 : 565, Fighter{});
  next_random({picks(0, 3), picks(c.random_part, 3)});
  start_run();
  run_frames();
  ASSERT_EQ(cat_status(0), 2);
  const double start = cat(0)->x();
  const int frames = frames_while([&] { return cat_status(0) == 2; });
  EXPECT_EQ(frames, c.frames);
  EXPECT_NEAR(std::abs(cat(0)->x() - start), c.distance, 1e-9);
  EXPECT_EQ(cat_status(0), 5);
}

INSTANTIATE_TEST_SUITE_P(Battle, KnockbackTest,
                         ::testing::Values(KnockbackCase{"right_5_4", true, 0, 27, 75.6},
                                           KnockbackCase{"right_6_4", true, 1, 32, 105.6},
                                           KnockbackCase{"right_7_4", true, 2, 37, 140.6},
                                           KnockbackCase{"left_5_4", false, 0, 27, 75.6},
                                           KnockbackCase{"left_4_4", false, 1, 22, 50.6},
                                           KnockbackCase{"left_3_4", false, 2, 17, 30.6}),
                         CaseName{});

// The clock starts with the engagement (its frame counted) and keeps counting through the
// knockback of the first touch; when it runs out the contact cat charges.
class ReloadTest : public BattleTest {
 protected:
  void engage() {
    add_fox(game().arr_cat_skin[0]->x() + 20, Fighter{});
    start_run();
    run_frames();
    ASSERT_TRUE(game().battle_mode);
  }
  int leader_reload_frames() { return 1 + frames_while([&] { return cat_status(0) != 6; }); }
};

TEST_F(ReloadTest, ASquadCatOfSpeed30ReloadsIn101Frames) {
  squad({Fighter{100, 10, 30}});
  engage();
  EXPECT_EQ(leader_reload_frames(), 101);
  EXPECT_EQ(cat_status(0), 6);
}

TEST_F(ReloadTest, TheNewGameSquadReloadsIn181Frames) {
  squad_from_save();
  ASSERT_EQ(game().arr_cat_reload_speed[0], 50);
  engage();
  EXPECT_EQ(leader_reload_frames(), 181);
}

TEST_F(ReloadTest, AFoxOfLevelOneReloadsIn226Frames) {
  squad({Fighter{100, 10, 0}});  // reload speed 30: the cat waits 301 frames
  add_fox(game().arr_cat_skin[0]->x() + 20, Fighter{30, 5, 10});
  start_run();
  run_frames();
  ASSERT_TRUE(game().battle_mode);
  EXPECT_EQ(1 + frames_while([&] { return fox_status(0) != 3; }), 226);  // a contact fox walks in
}

// One contact between a charging cat and a walking fox, on the real battle step.
class MeleeTest : public BattleTest {
 protected:
  void fight(bool cat_ready, bool fox_ready, double fox_hp, const std::vector<double>& fox_xs = {195}) {
    // A second cat stays home (it replays the trail), so that a fallen leader is no defeat.
    squad({Fighter{cat_hp, 10}, Fighter{}});
    for (double x : fox_xs) add_fox(x, Fighter{fox_hp, 7});
    Game& g = game();
    for (std::size_t f = 0; f < g.arr_fox_skin.size(); ++f) {
      g.add_enemy_in_battle(g.arr_fox_skin[f]);
      g.arr_fox_reload[f] = fox_ready ? -40 : 4000;
      g.arr_fox_status[f] = 3;
    }
    g.add_panel_battle();
    g.battle_mode = true;
    g.arr_cat_reload[0] = cat_ready ? -50 : 4000;
    g.arr_cat_status[0] = 6;
    g.battle_step();
  }
  double cat_hp = 100;
};

struct MeleeCase {
  std::string name;
  bool cat_ready, fox_ready;
  double fox_hp;
  double fox_hp_after, cat_hp_after;
  int fox_status_after;
};

class MeleeExchangeTest : public MeleeTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeExchangeTest, StrikesOnlyWithTheClockRunOutAndBothAreKnockedBack) {
  const MeleeCase& c = GetParam();
  fight(c.cat_ready, c.fox_ready, c.fox_hp);
  Game& g = game();
  EXPECT_EQ(g.arr_fox_hp[0], c.fox_hp_after);
  EXPECT_EQ(g.arr_cat_hp[0], c.cat_hp_after);
  EXPECT_EQ(fox_status(0), c.fox_status_after);
  EXPECT_EQ(cat_status(0), 2);
  // A striker reloads from a full clock.
  EXPECT_EQ(g.arr_cat_reload[0], c.cat_ready ? 9000 : 4000);
  EXPECT_EQ(g.arr_cat_reload_mode[0], c.cat_ready ? 1 : 0);
  const bool fox_struck = c.fox_ready && c.fox_hp_after > 0;
  EXPECT_EQ(g.arr_fox_reload[0], fox_struck ? 9000 : c.fox_ready ? -40 : 4000);
  EXPECT_EQ(traced("damage").size(), (c.cat_ready ? 1u : 0u) + (fox_struck ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Battle, MeleeExchangeTest,
                         ::testing::Values(MeleeCase{"both_strike", true, true, 50, 40, 93, 2},
                                           MeleeCase{"the_cat_kills_and_takes_no_blow", true, true, 10, 0, 100, 4},
                                           MeleeCase{"only_the_cat_strikes", true, false, 50, 40, 100, 2},
                                           MeleeCase{"only_the_fox_strikes", false, true, 50, 50, 93, 2},
                                           MeleeCase{"nobody_strikes", false, false, 50, 50, 100, 2}),
                         CaseName{});

TEST_F(MeleeTest, AFatalBlowEndsTheCatsContactsOfTheFrame) {
  cat_hp = 5;
  fight(false, true, 50, {195, 200});
  EXPECT_EQ(game().arr_cat_hp[0], -2);
  EXPECT_EQ(cat_status(0), 68);
  EXPECT_EQ(fox_status(1), 3);  // the second fox was not reached
}

TEST_F(MeleeTest, ARangedCatIsKnockedBackButStrikesNothing) {
  squad({Fighter{100, 10, 10, 2, 20}});
  add_fox(195, Fighter{50, 7});
  Game& g = game();
  g.add_enemy_in_battle(g.arr_fox_skin[0]);
  g.add_panel_battle();
  g.battle_mode = true;
  g.arr_cat_reload[0] = -50;
  g.arr_fox_reload[0] = 4000;
  g.battle_step();
  EXPECT_EQ(g.arr_fox_hp[0], 50);
  EXPECT_EQ(cat_status(0), 2);
  EXPECT_EQ(fox_status(0), 2);
}

// Critical hits: a contact strike doubles when the skill is set and _rnd(100) exceeds the power.
struct CritCase {
  std::string name;
  bool skill;
  double power;
  int roll;
  bool crit;
};

class CritTest : public MeleeTest, public ::testing::WithParamInterface<CritCase> {};

TEST_P(CritTest, DoublesTheStrikeAboveThePower) {
  const CritCase& c = GetParam();
  game().um_crit = c.skill;
  game().um_crit_power = c.power;
  next_random({picks(0, 3), picks(c.roll, 100), picks(0, 3)});
  fight(true, false, 100);
  EXPECT_EQ(game().arr_fox_hp[0], c.crit ? 80 : 90);
  const TraceLines damage = traced("damage");
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0]["crit"], c.crit);
  EXPECT_EQ(damage[0]["amount"], c.crit ? 20 : 10);
  int markers = 0;
  for (const Ref<MovieClip>& effect : game().arr_last_frame)
    if (effect->symbol() && effect->symbol()->name == "crit_vaz") ++markers;
  EXPECT_EQ(markers, c.crit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Battle, CritTest,
                         ::testing::Values(CritCase{"no_skill_never", false, 40, 99, false},
                                           CritCase{"power_100_never", true, 100, 99, false},
                                           CritCase{"power_90_roll_90", true, 90, 90, false},
                                           CritCase{"power_90_roll_91", true, 90, 91, true},
                                           CritCase{"power_40_roll_40", true, 40, 40, false},
                                           CritCase{"power_40_roll_41", true, 40, 41, true}),
                         CaseName{});

// Without the skill no roll is taken: the knockback's random part comes next.
TEST_F(MeleeTest, WithoutTheCritSkillNoRollIsTaken) {
  next_random({picks(0, 3), picks(2, 3)});
  fight(true, false, 100);
  EXPECT_NEAR(game().arr_cat_kick[0], 4.5 * 1.2 + 2, 1e-12);
}

}  // namespace
}  // namespace mw::test
