// Shots: released at the figure's frame 14, one per attack animation; cat shots hit the foxes
// of the battle list only, fox shots hit cats only while a battle runs.
#include <gtest/gtest.h>

#include "level/record_group.h"
#include "shell/cat_figure.h"
#include "tests/level/battle_fixture.h"

namespace mw::test {
namespace {

// Exercises shots in two ways. shooter_ready sets up a whole battle and lets the run handlers
// animate the leader until a shot goes; add_cat_shot and add_fox_shot push a finished shot into
// its record, so that a single arrow_f call can be checked alone. Cat and fox shots sit in
// separate records of the Game, an entry being clip, damage and speed. shooter_ready starts the
// run last, so that status, shot flag and pose are set before the first frame.
class ShotTest : public BattleTest {
 protected:
  // A battle with one fox far ahead; the leader, a shooter, in its attack pose.
  void shooter_ready(double fox_x = 600) {
    squad({Fighter{100, 10, 10, 2, 20}});
    const int n = add_fox(fox_x, Fighter{100, 5});
    Game& g = game();
    g.add_enemy_in_battle(fox(n));
    g.add_panel_battle();
    g.battle_mode = true;
    g.arr_cat_status[0] = 7;
    g.arr_cat_shot[0] = 1;
    g.set_cat_pose(0, 20);
    start_run();
  }
  void add_cat_shot(double x, double speed) {
    Ref<MovieClip> shot = DataMovieClip::_sp({}, "arrow_vaz", game().zone("up_all_zone"), x, ground - 22);
    record::push(static_cast<CatShots&>(game()), shot, 10.0, speed);
  }
  void add_fox_shot(double x, double speed) {
    Ref<MovieClip> shot = DataMovieClip::_sp({}, "arrow_vaz", game().zone("up_all_zone"), x, ground - 22);
    record::push(static_cast<FoxShots&>(game()), shot, 10.0, speed);
  }
};

TEST_F(ShotTest, AShooterLetsOneShotGoAtFrame14AndReloadsAtTheLastFrame) {
  shooter_ready();
  Game& g = game();
  // The pose starts at frame 1, so 12 frames bring it to 13 and the next one to the release frame.
  run_frames(12);
  EXPECT_TRUE(g.arr_arrow_skin.empty());
  run_frames();
  ASSERT_EQ(g.arr_arrow_skin.size(), 1u);
  EXPECT_EQ(g.arr_arrow_skin[0]->x(), 180 + 28);
  EXPECT_EQ(g.arr_arrow_skin[0]->y(), ground - 22);
  EXPECT_EQ(g.arr_arrow_skin[0]->current_frame(), 1);
  EXPECT_EQ(g.arr_arrow_direct[0], 9);
  EXPECT_EQ(g.arr_arrow_damage[0], 10);
  const int to_last = figure::figure_of(*cat(0))->total_frames() - 14;
  // Stops one frame short of the figure's last, where the reload must not have begun yet.
  run_frames(to_last - 1);
  EXPECT_EQ(g.arr_cat_reload_mode[0], 0);
  run_frames();
  EXPECT_EQ(g.arr_cat_reload_mode[0], 1);
  EXPECT_EQ(g.arr_cat_shot[0], 0);
  EXPECT_EQ(g.arr_cat_reload[0], 9000 - 50);  // the clock counted once in the same step
  EXPECT_EQ(cat(0)->clip("cat1")->current_frame(), 10);
  EXPECT_EQ(g.arr_arrow_skin.size(), 1u);
}

TEST_F(ShotTest, ACatShotPassesAFoxOutsideTheBattleAndHitsOneInIt) {
  shooter_ready(600);
  // Stands between the release point at 208 and the target at 600, so the shot has to fly through
  // it.
  const int outside = add_fox(300, Fighter{100, 5});
  run_frames(13);
  ASSERT_EQ(game().arr_arrow_skin.size(), 1u);
  // At 9 px a frame the 392 px take about 44 frames. The loop would also end if the shot left the
  // screen, which is why the health is checked next.
  frames_while([&] { return !game().arr_arrow_skin.empty(); }, 100);
  EXPECT_EQ(game().arr_fox_hp[static_cast<std::size_t>(outside)], 100);
  EXPECT_EQ(game().arr_fox_hp[0], 90);
  // A shot's knockback has no random part: 5.4, less the 0.2 of the frame the fox has moved.
  EXPECT_EQ(fox_status(0), 2);
  EXPECT_NEAR(game().arr_fox_kick[0], 5.2, 1e-12);
  EXPECT_EQ(traced("damage").back()["crit"], false);
}

TEST_F(ShotTest, AShotNeverCrits) {
  game().um_crit = true;
  game().um_crit_power = 40;
  // Rolls of 99 beat the power of 40, so a contact strike would double here. Twenty are queued
  // because the source falls back to 0 once it runs out.
  next_random(std::vector<double>(20, 0.99));
  shooter_ready(600);
  run_frames(13);
  frames_while([&] { return !game().arr_arrow_skin.empty(); }, 100);
  EXPECT_EQ(game().arr_fox_hp[0], 90);
}

TEST_F(ShotTest, AShotThatLeavesDoesNotHoldBackTheNextOne) {
  squad({Fighter{}});
  // One step takes this shot to 904 and out of the record. The second must still move in the same
  // call, so removing an entry may not skip its successor.
  add_cat_shot(895, 9);
  add_cat_shot(500, 9);
  game().arrow_f();
  ASSERT_EQ(game().arr_arrow_skin.size(), 1u);
  EXPECT_EQ(game().arr_arrow_skin[0]->x(), 509);
  EXPECT_EQ(game().zone("up_all_zone")->num_children(), 1);
}

TEST_F(ShotTest, RunningLeftAFoxShotFliesRightTowardTheSquad) {
  run_left();
  squad({Fighter{}});
  // The stored speed is positive; running left it is added, 300 + 9, toward the squad's home at
  // 585.
  add_fox_shot(300, game().speed_game * 2);
  game().arrow_f();
  EXPECT_EQ(game().arr_arrow2_skin[0]->x(), 309);
}

TEST_F(ShotTest, AFoxShotHitsACatOnlyWhileABattleRuns) {
  squad({Fighter{}});
  add_fox_shot(180 + 9, 9);
  game().arrow_f();
  EXPECT_EQ(game().arr_cat_hp[0], 100);
  ASSERT_EQ(game().arr_arrow2_skin.size(), 1u);
  game().battle_mode = true;
  game().add_panel_battle();
  // The first step moved the shot, so it is put back one step ahead of the cat.
  game().arr_arrow2_skin[0]->set_x(180 + 9);
  game().arrow_f();
  EXPECT_EQ(game().arr_cat_hp[0], 90);
  EXPECT_EQ(cat_status(0), 2);
  // The full 5.4, since arrow_f runs alone here and no battle step has slowed the cat by 0.2.
  EXPECT_NEAR(game().arr_cat_kick[0], 5.4, 1e-12);
  EXPECT_TRUE(game().arr_arrow2_skin.empty());
}

}  // namespace
}  // namespace mw::test
