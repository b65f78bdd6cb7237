// Boss 1 on the real loop: its rockets turn, lock and explode, its bullets pass over cats in
// knockback, its area attacks stop at the first kill, and its timer waits n + 1 frames.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "boss_fixture.h"
#include "level/record_group.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Clip rotations are in degrees, while std::sin and std::tan take radians.
constexpr double deg = std::numbers::pi / 180;

// Each test begins in the fight with four cats of 1000 hp at x 100, 120, 140 and 160 and a boss
// that does not attack. Damage can therefore be read as the distance from 1000, and it comes from
// what the test itself launches or sets off.
class BossOne : public BossRunTest {
 protected:
  void SetUp() override {
    BossRunTest::SetUp();
    start(1);
    to_fight();
    // The backwards slide after the intro is over, so the cats stand where they are put.
    ASSERT_TRUE(run_until([&] { return g().speed_game > 0; }, 100));
    for (int k = 0; k < 4; ++k) place_cat(k, 100 + 20.0 * k);
    // The boss itself holds back, so that only the test's projectiles fly.
    g().boss_time = 100000;
  }
  // With nap 1 the rocket turns clockwise once `straight` has counted down below 0; with nap 3 it
  // is locked and keeps its rotation. `target` is an x on the ground line. The push fills the
  // rocket's whole record, so its clip and its values share one index.
  Ref<MovieClip> rocket(double x, double y, double rotation, double nap, double straight, double target) {
    Ref<MovieClip> r = DataMovieClip::_sp({}, "rocket_vaz", g().zone("up_all_zone"), x, y);
    r->set_rotation(rotation);
    record::push(static_cast<BossRockets&>(g()), r, nap, straight, target, 0.0, 0.0);
    return r;
  }
  // A locked rocket diving straight down that passes the ground line in the next frame.
  Ref<MovieClip> diving_rocket(double x) { return rocket(x, 470, 180, 3, -1, x); }
  Ref<MovieClip> bullet_at(double x, double y) {
    Ref<MovieClip> b = DataMovieClip::_sp({}, "fox_pula_vaz", g().zone("up_all_zone"), x, y);
    record::push(static_cast<BossBullets&>(g()), b, 0.0, 0.0);
    return b;
  }
  double hp(int k) { return g().arr_cat_hp[static_cast<std::size_t>(k)]; }
  double status(int k) { return g().arr_cat_status[static_cast<std::size_t>(k)]; }
  // arr_last_frame holds other clips as well, such as the boss's title, so explosions are picked
  // out by symbol.
  std::size_t booms() {
    std::size_t n = 0;
    for (const auto& clip : g().arr_last_frame)
      if (symbol_of(clip) == "boom_vaz") ++n;
    return n;
  }
};

// The x at which a target makes the heading from (x, y) to the ground equal h degrees.
double target_for_heading(double x, double y, double h) { return x - (y - 475) * std::tan(-h * deg); }

struct TurnCase {
  std::string name;
  double rotation, nap, straight;
  double heading_after_turn;  // the target's heading, relative to the turned rotation
  // After a lock this is the target's heading and not the turned rotation: 120 turns to 127, and a
  // heading 9.5 degrees short of that gives 117.5.
  double rotation_after;
  bool locked;
};

class RocketTurn : public BossOne, public ::testing::WithParamInterface<TurnCase> {};

// Runs a single frame, in which the rocket moves, turns and then compares its new rotation with
// the target's heading.
TEST_P(RocketTurn, TurnsSevenDegreesAndLocksWithinTen) {
  const TurnCase& c = GetParam();
  const double x = 400, y = 200;
  // The rocket moves 8 px along its old heading before it turns.
  const double nx = x + 8 * std::sin(c.rotation * deg), ny = y - 8 * std::cos(c.rotation * deg);
  // Rotations stay within -180 to 180, so 180 + 7 = 187 becomes -173.
  double turned = c.rotation + 7;
  if (turned > 180) turned -= 360;
  // The heading is taken from where the rocket is after its move. From (400, 200) at rotation 180
  // it drops to y 208 and turns to -173; 9.5 degrees further is -163.5, which meets the ground
  // line at about x 320.9.
  const double target = target_for_heading(nx, ny, turned + c.heading_after_turn);
  Ref<MovieClip> r = rocket(x, y, c.rotation, c.nap, c.straight, target);
  frames();
  EXPECT_NEAR(r->x(), nx, 1e-9);
  EXPECT_NEAR(r->y(), ny, 1e-9);
  EXPECT_NEAR(r->rotation(), c.rotation_after, 1e-9);
  // Compared as two truths, so the case also fails if a rocket locks that should not.
  EXPECT_EQ(g().arr_rocket_rotation_nap[0] == 3, c.locked);
  // The count goes down in every case, even for the locked rocket, which goes from -5 to -6.
  EXPECT_EQ(g().arr_rocket_rotation_time[0], c.straight - 1);
}

// The first two cases sit on either side of the limit: a count of 1 drops to 0 and the rocket
// still flies straight, while a count of 0 drops to -1 and it turns.
INSTANTIATE_TEST_SUITE_P(
    Boss1, RocketTurn,
    ::testing::Values(
        // Straight flight until the count drops below 0.
        TurnCase{"flies_straight_while_counting", -70, 1, 1, 0, -70, false},
        TurnCase{"turns_clockwise_once_the_count_runs_out", -70, 1, 0, 90, -63, false},
        // 187 wraps to -173, and a heading 9.5 degrees further on locks at once.
        TurnCase{"turning_past_180_goes_on_from_minus_173", 180, 1, 0, 30, -173, false},
        TurnCase{"locks_within_ten_degrees", 180, 1, 0, 9.5, -163.5, true},
        TurnCase{"locks_just_short_of_it_too", 120, 1, 0, -9.5, 117.5, true},
        TurnCase{"ten_and_a_half_degrees_away_does_not_lock", 180, 1, 0, 10.5, -173, false},
        // 177 and -178 are five degrees apart on the circle but 355 as numbers: no lock.
        TurnCase{"the_difference_is_not_wrapped", 170, 1, 0, 5 - 360, 177, false},
        TurnCase{"a_locked_rocket_keeps_its_heading", -70, 3, -5, 45, -70, true}),
    CaseName{});

TEST_F(BossOne, EveryRocketLocksWithinOneFullTurn) {
  // Launched up and to the left, turning from the first frame: 360 degrees are 52 turns.
  for (double target : {50.0, 200.0, 409.0}) {
    rocket(646, 225, -70, 1, 0, target);
    // A rocket that never locks makes frames_until answer its maximum, 52, so the result has to be
    // smaller. The lock reaches 10 degrees to either side and a turn is only 7, so away from the
    // wrap at 180 a turn cannot step over the heading.
    EXPECT_LT(frames_until([&] { return g().arr_rocket_rotation_nap[0] == 3; }, 52), 52) << "target " << target;
    // The clip is taken off its zone while the list still holds it; erasing the record then frees
    // index 0 for the next target's rocket.
    DataMovieClip::_re(g().arr_rocket_skin[0], g().zone("up_all_zone"));
    record::erase(static_cast<BossRockets&>(g()), 0);
  }
}

struct BlastCase {
  std::string name;
  double offset, height;
  bool struck;
};

class RocketBlast : public BossOne, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(RocketBlast, StrikesWithin200PxAtAnyHeight) {
  const BlastCase& c = GetParam();
  // 400 px from the blast at x 300, so cat 2 alone can be struck.
  for (int k = 0; k < 4; ++k) place_cat(k, 700, 475);  // far away
  place_cat(2, 300 + c.offset, c.height);
  diving_rocket(300);
  frames();
  // A hit costs 5 hp and puts the cat into knockback, status 2. Both must agree with the case, and
  // the limit is exclusive: 199 px is struck, 200 is not.
  EXPECT_EQ(hp(2) == 995, c.struck);
  EXPECT_EQ(status(2) == 2, c.struck);
  EXPECT_EQ(hp(0), 1000);
  EXPECT_EQ(booms(), 1u);
  EXPECT_TRUE(g().arr_rocket_skin.empty());
}

INSTANTIATE_TEST_SUITE_P(Boss1, RocketBlast,
                         ::testing::Values(BlastCase{"right_199", 199, 475, true}, BlastCase{"right_200", 200, 475, false},
                                           BlastCase{"left_199", -199, 475, true}, BlastCase{"left_200", -200, 475, false},
                                           BlastCase{"high_up_199", 199, 60, true}),
                         CaseName{});

// Both rockets pass the ground line in the first frame, from 470 to 478, yet only one is dealt
// with per frame; the other keeps its record and explodes in the next.
TEST_F(BossOne, TwoRocketsDivingTogetherExplodeInTwoFrames) {
  diving_rocket(300);
  diving_rocket(320);
  frames();
  EXPECT_EQ(booms(), 1u);
  EXPECT_EQ(g().arr_rocket_skin.size(), 1u);
  frames();
  EXPECT_EQ(booms(), 2u);
  EXPECT_TRUE(g().arr_rocket_skin.empty());
}

TEST_F(BossOne, ABulletPassesOverACatInKnockbackAndStrikesTheNext) {
  place_cat(0, 300, 475);
  place_cat(1, 300, 475);
  // Must follow place_cat, which sets status 5. Both cats stand on the same spot, so knockback
  // alone decides that the bullet goes past cat 0 and takes 7 hp from cat 1.
  g().arr_cat_status[0] = 2;
  bullet_at(305, 440);
  frames();
  EXPECT_EQ(hp(0), 1000);
  EXPECT_EQ(hp(1), 993);
  EXPECT_EQ(status(1), 2);
  EXPECT_TRUE(g().arr_arrow_foxzilla_skin.empty());
}

// The cat stands at the bullet's own x, so its full hp shows that being below 475 removes the
// bullet before it can strike.
TEST_F(BossOne, ABulletBelowTheGroundLineIsGoneAndStrikesNobody) {
  place_cat(0, 300, 475);
  bullet_at(300, 480);
  frames();
  EXPECT_TRUE(g().arr_arrow_foxzilla_skin.empty());
  EXPECT_EQ(hp(0), 1000);
}

// Each array is indexed by cat. Empty braces for `knocked` mean that no cat is in knockback.
struct AreaCase {
  std::string name;
  std::array<double, 4> hp;
  std::array<bool, 4> knocked;
  std::array<bool, 4> struck;
};

class AreaAttack : public BossOne, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaAttack, StopsAfterTheFirstKill) {
  const AreaCase& c = GetParam();
  for (int k = 0; k < 4; ++k) {
    // At 300 to 330 all four are within the blast's reach, so the order of the cats and their
    // state decide who is struck.
    place_cat(k, 300 + 10.0 * k, 475, c.hp[static_cast<std::size_t>(k)]);
    if (c.knocked[static_cast<std::size_t>(k)]) g().arr_cat_status[static_cast<std::size_t>(k)] = 2;
  }
  diving_rocket(300);
  frames();
  for (int k = 0; k < 4; ++k) {
    const double before = c.hp[static_cast<std::size_t>(k)];
    // The full 5 is taken even when less is left, so the leader with 3 hp ends at -2. A dead cat
    // that is skipped stays at 0.
    EXPECT_EQ(hp(k) == before - 5, c.struck[static_cast<std::size_t>(k)]) << "cat " << k;
  }
}

// In the last case cat 1 is dead beforehand and cat 3 is still struck: only a kill made by this
// attack ends it, not a dead cat met on the way.
INSTANTIATE_TEST_SUITE_P(
    Boss1, AreaAttack,
    ::testing::Values(AreaCase{"strikes_all_in_range", {1000, 1000, 1000, 1000}, {}, {true, true, true, true}},
                      AreaCase{"the_second_falls_the_rest_are_spared", {1000, 5, 1000, 1000}, {}, {true, true, false, false}},
                      AreaCase{"the_leader_falls_first", {3, 1000, 1000, 1000}, {}, {true, false, false, false}},
                      AreaCase{"skips_knocked_back_and_dead_cats",
                               {1000, 0, 1000, 1000},
                               {false, false, true, false},
                               {true, false, false, true}}),
    CaseName{});

class BossTimer : public BossOne, public ::testing::WithParamInterface<int> {};

// A wait of 0 still takes one frame, and 120 takes 121. The cycle test relies on the same rule
// when it sets 60 and expects 61.
TEST_P(BossTimer, AWaitOfNLastsNPlusOneFrames) {
  ASSERT_EQ(g().boss_status, 4);
  g().boss_time = GetParam();
  EXPECT_EQ(frames_until([&] { return g().boss_status != 4; }, 500), GetParam() + 1);
  EXPECT_EQ(g().boss_cl->current_frame(), 3);  // the volley
}

INSTANTIATE_TEST_SUITE_P(Boss1, BossTimer, ::testing::Values(0, 1, 120));

// If it ran, a wait of 3 would be over after 4 frames, so 10 are enough to tell.
TEST_F(BossOne, TheTimerStandsWhileNoBattleRuns) {
  g().battle_mode = false;
  g().boss_time = 3;
  frames(10);
  EXPECT_EQ(g().boss_time, 3);
  EXPECT_EQ(g().boss_status, 4);
}

// Both projectiles are placed where they would strike cat 0 in the next frame. The death hides
// them without removing them, so the frame still works through them but deals no damage.
TEST_F(BossOne, AfterItsDeathItsProjectilesFlyOnHiddenAndStrikeNobody) {
  place_cat(0, 300, 475);
  Ref<MovieClip> bullet = bullet_at(305, 440);
  Ref<MovieClip> dive = diving_rocket(300);
  g().set_damage_to_boss(10000);
  ASSERT_FALSE(g().boss_mode);
  EXPECT_FALSE(bullet->visible());
  EXPECT_FALSE(dive->visible());
  // Sounds traced up to the death are left out; only those of the following frame must not have id
  // 15.
  const std::size_t sounds = traced("sound").size();
  frames();
  EXPECT_EQ(hp(0), 1000);
  EXPECT_EQ(booms(), 1u);  // the hidden rocket still leaves its explosion
  for (std::size_t n = sounds; n < traced("sound").size(); ++n) EXPECT_NE(traced("sound")[n]["id"], 15);
}

struct StompCase {
  std::string name;
  int frame;
  double x;
  double damage;  // 0: spared
};

class Stomp : public BossOne, public ::testing::WithParamInterface<StompCase> {};

TEST_P(Stomp, EachStageReachesFartherLeft) {
  const StompCase& c = GetParam();
  // The others wait at x 30, beyond the reach of the first two stages, while cat 0 is moved to the
  // x under test.
  for (int k = 0; k < 4; ++k) place_cat(k, 30);
  place_cat(0, c.x);
  g().boss_cl->goto_and_stop(5);
  g().boss_status = 9;
  // Set one frame early and left playing, the animation enters the strike frame through the loop
  // itself. animation() looks `boss2` up on each call, so the boss is put on frame 5 first.
  animation()->goto_and_stop(c.frame - 1);
  animation()->play();
  frames();
  ASSERT_EQ(animation()->current_frame(), c.frame);
  EXPECT_EQ(1000 - hp(0), c.damage);
}

INSTANTIATE_TEST_SUITE_P(Boss1, Stomp,
                         ::testing::Values(StompCase{"first_strikes_beyond_500", 42, 501, 8},
                                           StompCase{"first_spares_500", 42, 500, 0},
                                           StompCase{"second_strikes_beyond_340", 60, 341, 3},
                                           StompCase{"second_spares_340", 60, 340, 0},
                                           StompCase{"third_strikes_everyone", 75, 30, 3}),
                         CaseName{});

// The boss gets far more hp than the squad can take, so its death cannot cut the cycle short. A
// round is three attacks, states 5, 7 and 9, and the seventh change shows it starting again at 5.
TEST_F(BossOne, TheCycleWaits61ThenAfterEachAttack181151And121Frames) {
  g().boss_hp = g().boss_hp2 = 1e9;
  g().boss_time = 60;
  std::vector<std::pair<int, int>> changes;  // frame, new state
  int last = static_cast<int>(g().boss_status);
  for (int f = 1; f <= 2000 && changes.size() < 7; ++f) {
    frames();
    if (HasFatalFailure()) return;
    const int now = static_cast<int>(g().boss_status);
    if (now != last) changes.push_back({f, now});
    last = now;
  }
  ASSERT_EQ(changes.size(), 7u);
  // Even entries are starts of attacks and the odd ones between them are their ends, so waited(2)
  // is the pause from the end of the first attack to the start of the second, without the length
  // of either.
  const auto waited = [&](std::size_t to) { return changes[to].first - changes[to - 1].first; };
  EXPECT_EQ(changes[0], (std::pair<int, int>{61, 5}));
  EXPECT_EQ(changes[2].second, 7);
  EXPECT_EQ(waited(2), 181);
  EXPECT_EQ(changes[4].second, 9);
  EXPECT_EQ(waited(4), 151);
  EXPECT_EQ(changes[6].second, 5);
  EXPECT_EQ(waited(6), 121);
}

}  // namespace
}  // namespace mw::test
