// The squad set-up, the level start and the start walk.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "audio/music_state.h"
#include "level_fixture.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::test {
namespace {

using StartTest = LevelTest;

// The squad is built 340 px left of its homes: the leader's home is 180, so it starts at -160.
// arr_cat_replay_mode is 0 for the leader and 1 for the followers, which take their places from
// its trail.
TEST_F(StartTest, TheSquadStandsLeftOfItsHomesInSaveOrderWithTheNewGameStats) {
  played_save();
  open_level();
  ASSERT_EQ(game().arr_cat_skin.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(game().arr_cat_skin2[static_cast<std::size_t>(k)], k);
    EXPECT_DOUBLE_EQ(cat(k)->x(), Game::cat_i_x[static_cast<std::size_t>(k)] - 340);
    EXPECT_EQ(cat(k)->y(), 475);
    EXPECT_EQ(game().arr_cat_replay_mode[static_cast<std::size_t>(k)], k == 0 ? 0 : 1);
  }
  const TraceLines squad = traced("squad");
  ASSERT_EQ(squad.size(), 4u);
  EXPECT_EQ(squad[0]["index"], 0);
  EXPECT_EQ(game().arr_cat_reload_speed[0], game().arr_cat_speed[0] * 2 + 30);
  EXPECT_TRUE(game().sheme_level_ex);
  EXPECT_EQ(game().dist_x, 765);
  EXPECT_EQ(game().game_type_level, 1);
}

// A damaged trained level counts in the squad's stats within its bounds (the new game's outfit
// bonuses are 0, so the hp is the level).
TEST_F(StartTest, ADamagedTrainedLevelCountsWithinItsBounds) {
  // The cap is 2147483646, so 2^31-1 is already one too many. Infinity does not go to the cap but
  // to 0, like NaN and -1.
  struct Case {
    const char* name;
    double damaged;
    double hp;
  };
  const Case cases[] = {
      {"2^31-1", 2147483647.0, 2147483646},
      {"1e18", 1e18, 2147483646},
      {"+inf", std::numeric_limits<double>::infinity(), 0},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
      {"-1", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest calls SetUp once before the body and TearDown once after it. This inner pair closes
    // the open fixture and opens a new one for each case, and the calls stay balanced for the last
    // TearDown.
    TearDown();
    SetUp();
    played_save();
    save().set(cat_stat_key(0, CatStat::hp, CatStatField::upg), c.damaged);
    open_level();
    EXPECT_EQ(game().arr_cat_hp[0], c.hp);
    EXPECT_EQ(game().arr_cat_hp2[0], c.hp);
    EXPECT_EQ(game().arr_cat_hp[1], 10);
  }
}

TEST_F(StartTest, TheStartWalkTakes76FramesAndLeavesTheFollowersOnTheTrail) {
  played_save();
  open_level();
  press_key(40);
  ASSERT_EQ(traced("run").size(), 1u);
  EXPECT_EQ(traced("run")[0]["op"], "walk");
  run_frames(75);
  EXPECT_TRUE(traced("run").size() == 1u) << "the walk is still running";
  run_frames(1);
  const TraceLines run = traced("run");
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[1]["op"], "go");
  // From -160, 76 steps of 4.5 px reach 182. The leader is then set on its home, 180, while the
  // trail keeps 182.
  EXPECT_EQ(cat(0)->x(), 180);
  // The followers stand where the trail put them: 49.5, 99 and 148.5 behind the last trail x, 182.
  EXPECT_DOUBLE_EQ(cat(1)->x(), 132.5);
  EXPECT_DOUBLE_EQ(cat(2)->x(), 83);
  EXPECT_DOUBLE_EQ(cat(3)->x(), 33.5);
  // 765 is also the value before the start, so the walk adds nothing to the distance.
  EXPECT_EQ(game().dist_x, 765);
  EXPECT_EQ(game().next_action, 76);
}

struct FollowerStart {
  int follower;
  // Trail entries the follower waits for: 1, plus 11 for each place behind the leader. Eleven
  // steps of 4.5 px are the 49.5 px between neighbours.
  int delay;
};

class FollowerStartTest : public LevelTest, public ::testing::WithParamInterface<FollowerStart> {};

// A follower stands at its set-up spot until the trail holds more than its delay, then steps
// onto trail entry 1.
TEST_P(FollowerStartTest, AFollowerStaysAtItsSpotWhileTheTrailHoldsItsDelayThenStandsOnEntryOne) {
  const FollowerStart c = GetParam();
  played_save();
  open_level();
  const double spot = Game::cat_i_x[static_cast<std::size_t>(c.follower)] - 340;
  press_key(40);
  run_frames(c.delay);
  ASSERT_EQ(game().next_action, c.delay);
  EXPECT_DOUBLE_EQ(cat(c.follower)->x(), spot);
  run_frames(1);
  ASSERT_EQ(game().next_action, c.delay + 1);
  EXPECT_DOUBLE_EQ(cat(c.follower)->x(), game().arr_cat_moves_x[1]);
  // Without this the check above could pass for a follower that never left its spot.
  EXPECT_NE(game().arr_cat_moves_x[1], spot);
}

INSTANTIATE_TEST_SUITE_P(Followers, FollowerStartTest,
                         ::testing::Values(FollowerStart{1, 12}, FollowerStart{2, 23}, FollowerStart{3, 34}),
                         [](const auto& param_info) { return "follower_" + std::to_string(param_info.param.follower); });

TEST_F(StartTest, AnyKeyOrATapOutsideTheControlsStartsTheRunButNotWhilePaused) {
  played_save();
  open_level();
  tap_at(700, 20);  // over the controls
  EXPECT_TRUE(traced("run").empty());
  game().pausa_f();
  press_key(65);
  tap_at(300, 300);
  EXPECT_TRUE(traced("run").empty());
  game().pausa2_f();
  // The same tap did nothing during the pause, so only the pause held the start back.
  tap_at(300, 300);
  EXPECT_EQ(traced("run").size(), 1u);
}

// For a run from the map, music_next 1 plays track 2 and 2 plays track 4, and the value then
// flips. A retry finds it already flipped, so it plays the other track and leaves the value alone:
// with 2 it plays track 2 again.
struct MusicCase {
  bool from_map;
  double music_next;
  int track;
  double next_after;
};

class RunMusicTest : public LevelTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(RunMusicTest, RunsStartedFromTheMapAlternateAndARetryKeepsTheTrack) {
  const MusicCase c = GetParam();
  played_save();
  open_level(1, c.from_map, c.music_next);
  press_key(40);
  EXPECT_TRUE(music_state().tracks[static_cast<std::size_t>(c.track - 1)].playing());
  EXPECT_EQ(Main::music_next, c.next_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunMusicTest,
                         ::testing::Values(MusicCase{true, 1, 2, 2}, MusicCase{true, 2, 4, 1},
                                           MusicCase{false, 1, 4, 1}, MusicCase{false, 2, 2, 2}));

// start_run returns after the walk's last frame, so these are the handlers of the run proper.
TEST_F(StartTest, TheRunHandlersComeInTheirFixedOrderWithTheJumpInput) {
  played_save();
  open_level();
  start_run();
  EXPECT_TRUE(has_frame_handler(&game(), &Game::world_f));
  EXPECT_TRUE(has_frame_handler(&game(), &Game::other_f));
  EXPECT_FALSE(has_frame_handler(&game(), &Game::cat_from_castle_f));
  EXPECT_TRUE(runtime::stage().has_event_listener(event::key_down, &game(), &Game::key_down_f));
}

}  // namespace
}  // namespace mw::test
