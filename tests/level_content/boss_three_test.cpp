// Boss 3 on the real loop: the opening box, the box drop on a random live cat, and the grab of
// the first cat beyond x 660 with its throw across the arena.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boss_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Stops right after the start key, since two tests need the intro itself; the others go on with
// to_quiet_fight().
class BossThree : public BossRunTest {
 protected:
  void SetUp() override {
    BossRunTest::SetUp();
    start(3);
  }
  void to_quiet_fight() {
    to_fight();
    // The boss holds back while the followers stop replaying the leader's trail.
    g().boss_time = 100000;
    frames(200);
  }
  double hp(int k) { return g().arr_cat_hp[static_cast<std::size_t>(k)]; }
  // The platform at the frame where it lets the box go.
  void drop_now() {
    // Only sets the scene: the next frame releases the box, picks its cat and goes to state 6.
    g().boss_status = 5;
    g().boss_platform->goto_and_stop(181);
  }
};

// Looks at the very first frame in which battle_mode holds, before later attacks could blur the
// figures: cat 1 has lost 10 hp, the leader none.
TEST_F(BossThree, TheOpeningBoxStrikesTheSecondCatBeforeAnyCatActs) {
  ASSERT_TRUE(run_until([&] { return g().battle_mode; }, 3000));
  EXPECT_EQ(hp(1), g().arr_cat_hp2[1] - 10);
  EXPECT_EQ(hp(0), g().arr_cat_hp2[0]);
  EXPECT_EQ(g().boss_cl->x(), 622);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(g().arr_cat_status[k], 5);
  EXPECT_EQ(g().panel_battle_var->clip("p_2.skala_hp.icon_boss_cl")->current_frame(), 3);
}

TEST_F(BossThree, ACatKilledByTheOpeningBoxKeepsItsDeathPose) {
  ASSERT_TRUE(run_until([&] { return g().boss_status == 3; }, 3000));
  // Exactly what the box takes, so the cat falls to 0. The start of the fight then gives status 5
  // to the living leader but not to this cat, which stays in its death pose.
  g().arr_cat_hp[1] = 10;
  ASSERT_TRUE(run_until([&] { return g().battle_mode; }, 3000));
  EXPECT_LE(hp(1), 0);
  EXPECT_EQ(g().arr_cat_skin[1]->clip("cat1")->current_frame(), 5);
  EXPECT_NE(g().arr_cat_status[1], 5);
  EXPECT_EQ(g().arr_cat_status[0], 5);
}

// With cats 0 and 2 dead, 40 drops must pick both 1 and 3 and nobody else. With even odds, the
// chance of missing one of the two is about 2 in a million million.
TEST_F(BossThree, TheBoxFallsOnALiveCatEachAsLikely) {
  to_quiet_fight();
  g().arr_cat_hp[0] = 0;
  g().arr_cat_hp[2] = 0;
  std::set<int> picked;
  for (int n = 0; n < 40; ++n) {
    drop_now();
    frames();
    ASSERT_EQ(g().boss_status, 6);
    picked.insert(g().boss_box_fall_pos_cat);
    // Removed by hand before it lands, so no box does damage and the next round can drop a new
    // one.
    DataMovieClip::_re(g().boss_box_fall, g().zone("up_all_zone"));
    g().boss_box_fall = nullptr;
  }
  EXPECT_EQ(picked, (std::set<int>{1, 3}));
}

TEST_F(BossThree, TheBoxFindsItsCatWhereverItHasGone) {
  to_quiet_fight();
  // Only cat 2 is alive, which fixes the random choice.
  for (int k = 0; k < 4; ++k) g().arr_cat_hp[static_cast<std::size_t>(k)] = k == 2 ? 500 : 0;
  drop_now();
  frames();
  ASSERT_EQ(g().boss_box_fall_pos_cat, 2);
  // Moved after the box was let go. It still loses 7 hp, so the strike follows the chosen index
  // and not the place where the cat stood.
  g().arr_cat_skin[2]->set_x(g().arr_cat_skin[2]->x() - 300);
  ASSERT_TRUE(run_until([&] { return hp(2) < 500; }, 60));
  EXPECT_EQ(hp(2), 493);
  ASSERT_TRUE(run_until([&] { return g().boss_status != 6; }, 100));
  EXPECT_FALSE(g().boss_box_fall);
  // With a contact fighter alive the arm reaches out next, else the next box comes.
  EXPECT_EQ(g().boss_status, g().arr_cat_type[2] == 1 ? 7 : 4);
}

struct GrabCase {
  std::string name;
  std::array<double, 4> x;
  int knocked;  // a cat in knockback, or -1
  int grabbed;  // -1: none
};

class Grab : public BossThree, public ::testing::WithParamInterface<GrabCase> {};

// State 8 looks for a cat and stays as it is while there is none. The limit is exclusive, so 660
// is spared and 661 taken. Index order decides, not distance: in the last case cat 2 at 661 goes
// before cat 3 at 680.
TEST_P(Grab, TakesTheFirstCatBeyond660) {
  const GrabCase& c = GetParam();
  to_quiet_fight();
  for (int k = 0; k < 4; ++k) place_cat(k, c.x[static_cast<std::size_t>(k)]);
  if (c.knocked >= 0) g().arr_cat_status[static_cast<std::size_t>(c.knocked)] = 2;
  g().boss_status = 8;
  frames();
  if (c.grabbed < 0) {
    EXPECT_EQ(g().boss_status, 8);
    return;
  }
  ASSERT_EQ(g().boss_status, 9);
  // The same field holds the target of the box and that of the grab.
  EXPECT_EQ(g().boss_box_fall_pos_cat, c.grabbed);
}

INSTANTIATE_TEST_SUITE_P(Boss3, Grab,
                         ::testing::Values(GrabCase{"none_beyond", {100, 200, 640, 660}, -1, -1},
                                           GrabCase{"the_first_in_index_order", {100, 700, 661, 680}, -1, 1},
                                           GrabCase{"also_one_in_knockback", {100, 200, 661, 680}, 2, 2}),
                         CaseName{});

TEST_F(BossThree, TheThrownCatLandsOnTheGroundAndTheNextDropStartsAtOnce) {
  to_quiet_fight();
  // Only cat 3 is beyond 660, so it is the one thrown.
  for (int k = 0; k < 4; ++k) place_cat(k, k == 3 ? 670 : 100);
  g().boss_status = 8;
  frames();
  ASSERT_EQ(g().boss_status, 9);
  const Ref<MovieClip> thrown = g().arr_cat_skin[3];
  // Set during the throw, so the wait has already run out when state 4 returns, and the next drop,
  // state 5, starts one frame later.
  g().boss_time = -1;
  ASSERT_TRUE(run_until([&] { return g().boss_status != 9; }, 200));
  EXPECT_EQ(thrown->y(), 475);
  // The throw costs 9 of the 1000 hp from place_cat.
  EXPECT_EQ(hp(3), 991);
  EXPECT_EQ(g().boss_status, 4);
  frames();
  EXPECT_EQ(g().boss_status, 5);
}

TEST_F(BossThree, ThePauseHoldsTheMachineAndTheFallingBox) {
  to_quiet_fight();
  drop_now();
  frames(3);
  ASSERT_EQ(g().boss_status, 6);
  g().pausa_f();
  const int box = g().boss_box_fall->current_frame();
  const int platform = g().boss_platform->current_frame();
  frames(30);
  EXPECT_EQ(g().boss_box_fall->current_frame(), box);
  EXPECT_EQ(g().boss_platform->current_frame(), platform);
  g().pausa2_f();
  frames();
  // Exactly one frame further: the box goes on from where it was held, with nothing skipped or
  // made up for.
  EXPECT_EQ(g().boss_box_fall->current_frame(), box + 1);
}

}  // namespace
}  // namespace mw::test
