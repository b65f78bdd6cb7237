// The gym screen on the game pack: opening, choosing and walking, holds on the machines with
// their level-ups, the flush at the end of a hold (also of a hold whose release is lost), the
// panel, damaged numbers in the save, the tutorial chain and the way out.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/app_lifecycle.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "squad/gym_stand.h"
#include "gym_fixture.h"

namespace mw::test {
namespace {

std::string text_of(const Ref<MovieClip>& panel, const std::string& path) { return panel->text_field(path)->text(); }

// Helpers that take `k` count cats from 0, as the save keys do; those that take `n` count from 1,
// as the gym's clips do. Cat 1 on the screen is therefore index 0 in the save.
class GymScreen : public GymTest {
 protected:
  void open_with_pools(double p1, double p2 = 0, double p3 = 0, double p4 = 0) {
    finished_tutorial_save();
    const double pools[] = {p1, p2, p3, p4};
    for (int k = 0; k < 4; ++k) save().set(cat_key(k, CatField::points_exp), pools[k]);
    // Puts the starting pools on disk before the gym opens, so that a test can tell the old value
    // in flushed() from the running one in save().
    save().flush();
    open_gym();
  }
  // Dereferences the optional unchecked, so the key must be in the save; open_with_pools writes
  // all four pools.
  double pool(int k) { return *save().get(cat_key(k, CatField::points_exp)); }
  double stat(int k, CatStat s, CatStatField f) { return *save().get(cat_stat_key(k, s, f)); }
  Ref<MovieClip> panel() { return gym()->clip("panel_cl"); }
  Ref<MovieClip> cat(int n) { return gym()->clip("cat" + std::to_string(n) + "_cl"); }
  // The inner pose clip is named "cat1" in all four cats; only the outer clip's name carries the
  // number.
  int pose(int n) { return cat(n)->clip("cat1")->current_frame(); }
};

TEST_F(GymScreen, OpensWithTheCatsAtHomeInUniformAndThePools) {
  open_with_pools(120, 0, 7, 3000);
  const double homes[] = {599, 489, 383, 278};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(cat(n)->x(), homes[n - 1]);
    EXPECT_EQ(cat(n)->y(), 497);
    EXPECT_EQ(pose(n), 72);
    Ref<MovieClip> f = figure::figure_of(*cat(n));
    EXPECT_EQ(f->clip("body_cl")->current_frame(), n);
    // The uniforms are outfit frames 300 to 303, one per cat, while the part clip itself stands on
    // the cat's own number as its skin frame.
    EXPECT_EQ(f->clip("body_cl.b2")->current_frame(), 299 + n);
    EXPECT_EQ(gym()->cat_sost[n], Gym::at_home);
  }
  // Frames 1 to 4 of the panel belong to the cats, and frame 5 is the panel with no cat pointed at
  // or chosen. There stat1_tx reads 0, not a cat's level.
  EXPECT_EQ(panel()->current_frame(), 5);
  EXPECT_EQ(text_of(panel(), "score1_tx"), "120");
  EXPECT_EQ(text_of(panel(), "score4_tx"), "3000");
  EXPECT_EQ(text_of(panel(), "stat1_tx"), "0");
  EXPECT_EQ(gym()->clip("panel_zone")->num_children(), 0);  // no tip: the tutorial is done
  bool track5 = false;
  for (auto& m : traced("music"))
    if (m["op"] == "start" && m["track"] == 5) track5 = true;
  EXPECT_TRUE(track5);
  EXPECT_EQ(miss_count(), 0);
}

// A pool of 100 trains at rate 3. The level rises when progress goes strictly over the threshold,
// which starts at 25 and grows by 1.2, and progress then restarts at 0. So 9 frames give 27 > 25,
// 11 more give 33 > 30 (10 would only equal it), and 13 more give 39 > 36: frames 9, 20 and 33.
TEST_F(GymScreen, AHoldOnAPoolOfHundredTrainsThreeLevelsAndFlushesOnceAtItsEnd) {
  open_with_pools(100);
  tap(home_area(1));
  ASSERT_EQ(gym()->chose_cat, 1);
  ASSERT_EQ(gym()->speed_traning, 3);
  const int flushes_before = flushes();
  press(zone_area(1));
  ASSERT_EQ(gym()->start_traning, 1);
  std::vector<int> level_up_frames;
  int frames = 0;
  double level = stat(0, CatStat::attack, CatStatField::upg);
  // The limit of 100 frames keeps a hold that fails to end from hanging the test; the frame count
  // below then reports it.
  while (gym()->start_traning != 0 && frames < 100) {
    run_frames();
    ++frames;
    if (stat(0, CatStat::attack, CatStatField::upg) != level) level_up_frames.push_back(frames);
    level = stat(0, CatStat::attack, CatStatField::upg);
    // The frame that empties the pool also ends the hold and flushes, so the flush count is
    // compared only while the hold still runs.
    if (gym()->start_traning != 0) {
      EXPECT_EQ(flushes(), flushes_before) << "frame " << frames;
    }
  }
  // 33 frames take 99 points and the 34th takes the last one. That frame still adds a full 3 to
  // the progress, which is why 3 is left after the level-up at frame 33.
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(level_up_frames, (std::vector<int>{9, 20, 33}));
  EXPECT_EQ(pool(0), 0);
  EXPECT_EQ(stat(0, CatStat::attack, CatStatField::ex), 3);  // 102 points of progress for 100
  // 25 * 1.2 * 1.2 * 1.2 in doubles falls just under 43.2. The comparison is exact, so the
  // threshold has to be grown by repeated multiplication.
  EXPECT_EQ(stat(0, CatStat::attack, CatStatField::next), 43.199999999999996);
  EXPECT_EQ(stat(0, CatStat::attack, CatStatField::upg), 13);
  // The pool ran out: the hold ended by itself, with one flush carrying every change.
  EXPECT_EQ(flushes(), flushes_before + 1);
  EXPECT_EQ(flushed().at("cat0_points_exp"), 0);
  EXPECT_EQ(flushed().at("cat_0_attack_next"), 43.199999999999996);
  EXPECT_EQ(flushed().at("cat_0_attack_upg"), 13);
  EXPECT_EQ(flushed().at("cat_0_attack_ex"), 3);
  EXPECT_EQ(gym()->cat_sost[1], Gym::tired);
  EXPECT_EQ(pose(1), 73);
  // One trace line for each of the three level-ups, not one per frame of training.
  EXPECT_EQ(traced("train").size(), 3u);
  release(zone_area(1));  // the release after the end changes nothing
  EXPECT_EQ(flushes(), flushes_before + 1);
}

TEST_F(GymScreen, EachMachineTrainsItsStatAndTheReleaseFlushes) {
  struct Case {
    int zone;
    CatStat stat;
    const char* machine;
  };
  for (const Case& c : {Case{1, CatStat::attack, "punch_cl"}, Case{2, CatStat::hp, "dumb_cl"},
                        Case{3, CatStat::speed, "tread_cl"}}) {
    SCOPED_TRACE(c.machine);
    // Rebuilds the fixture by hand so that a case does not inherit the last one's save, gym or
    // flush count. gtest runs SetUp before the first case and TearDown after the last, so the pair
    // goes in this order.
    TearDown();
    SetUp();
    open_with_pools(1000);
    tap(home_area(1));
    press(zone_area(c.zone));
    EXPECT_EQ(gym()->clip(c.machine)->current_frame(), 2);
    EXPECT_FALSE(cat(1)->visible());
    run_frames(10);
    // A pool of 1000 trains at rate 8, so ten frames move 80 points in the running save.
    EXPECT_EQ(pool(0), 1000 - 10 * 8);
    EXPECT_EQ(flushed().at("cat0_points_exp"), 1000);  // nothing on disk during the hold
    release(zone_area(c.zone));
    EXPECT_EQ(flushed().at("cat0_points_exp"), 920);
    EXPECT_EQ(flushed().at(cat_stat_key(0, c.stat, CatStatField::upg)), 12);  // 32 > 25, then 32 > 30
    EXPECT_EQ(gym()->clip(c.machine)->current_frame(), 1);
    EXPECT_TRUE(cat(1)->visible());
    // The rate is worked out again from the 920 points left, which still give 8.
    EXPECT_EQ(gym()->speed_traning, 8);
    EXPECT_EQ(miss_count(), 0);
  }
}

TEST_F(GymScreen, TheRateIsSetWhenChosenAndKeptForTheWholeHold) {
  open_with_pools(160);
  tap(home_area(1));
  press(zone_area(2));
  for (int i = 0; i < 5; ++i) run_frames();  // 160 - 20 = 140, below 150 but still at rate 4
  EXPECT_EQ(pool(0), 140);
  run_frames();
  EXPECT_EQ(pool(0), 136);
  release(zone_area(2));
  EXPECT_EQ(gym()->speed_traning, 3);  // the next hold starts at the rate of the pool left
}

TEST_F(GymScreen, ChoosingACatShowsItsNumbersUnderIt) {
  open_with_pools(0, 300);
  // Written with the gym already open, so the 17 expected below has to come from the save after
  // opening and not from a copy made at the start.
  save().set(cat_stat_key(1, CatStat::hp, CatStatField::upg), 17);
  move(nowhere);
  run_frames();
  ASSERT_EQ(panel()->current_frame(), 5);
  tap(home_area(2));  // a touch tap: no frame passes between the hover and the choice
  EXPECT_EQ(gym()->chose_cat, 2);
  EXPECT_EQ(panel()->current_frame(), 2);
  EXPECT_EQ(text_of(panel(), "stat1_tx"), "17");
  EXPECT_EQ(text_of(panel(), "skala1.stat_tx"), "18");
}

// A damaged number of cat 1 in the save: what its panel shows, and what the gym's next flush (the
// end of cat 2's hold) stores for its pool and its hp progress, threshold and level. The other
// numbers of cat 1 are a pool of 100 and hp progress 10 of 25 at level 10.
TEST_F(GymScreen, DamagedNumbersShowBoundedAndTheNextFlushStoresThemBounded) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // What the panel shows for undamaged numbers; a case names only the fields that differ. The
  // bar's frame is the progress in percent: 10 of 25 gives 40. The threshold cases keep 40 as
  // well, so a bad or absent threshold counts as 25.
  struct Shown {
    const char* pool = "100";
    const char* level = "10";
    const char* next_level = "11";
    int bar = 40;
  };
  // The level is capped at 2147483646, one below the largest int, so that the next level still
  // fits. The pool has no such successor and may reach 2147483647. Infinity is not capped but
  // becomes 0, like NaN and negative numbers, while a finite 1e18 gets the cap.
  struct Stored {
    double pool = 100;
    double progress = 10;
    std::optional<double> threshold = 25;
    double level = 10;
  };
  struct Case {
    const char* name;
    std::string key;
    std::optional<double> damaged;  // nullopt: the key is absent
    Shown shown;
    Stored stored;
  };
  const std::string pool_key = "cat0_points_exp", threshold_key = "cat_0_hp_next", level_key = "cat_0_hp_upg";
  const Case cases[] = {
      {"level 2^31-1", level_key, 2147483647.0, {.level = "2147483646", .next_level = "2147483647"}, {.level = 2147483646}},
      {"level 2^31", level_key, 2147483648.0, {.level = "2147483646", .next_level = "2147483647"}, {.level = 2147483646}},
      {"level 1e18", level_key, 1e18, {.level = "2147483646", .next_level = "2147483647"}, {.level = 2147483646}},
      {"level +inf", level_key, inf, {.level = "0", .next_level = "1"}, {.level = 0}},
      {"level NaN", level_key, nan, {.level = "0", .next_level = "1"}, {.level = 0}},
      {"level -1", level_key, -1, {.level = "0", .next_level = "1"}, {.level = 0}},
      {"threshold 0", threshold_key, 0, {}, {}},
      {"threshold -5", threshold_key, -5, {}, {}},
      {"threshold NaN", threshold_key, nan, {}, {}},
      {"threshold absent stays absent", threshold_key, std::nullopt, {}, {.threshold = std::nullopt}},
      {"experience +inf", pool_key, inf, {.pool = "0"}, {.pool = 0}},
      {"experience 1e18", pool_key, 1e18, {.pool = "2147483647"}, {.pool = 2147483647}},
      {"experience -1", pool_key, -1, {.pool = "0"}, {.pool = 0}},
      {"experience NaN", pool_key, nan, {.pool = "0"}, {.pool = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    finished_tutorial_save();
    // Sound numbers go in first and the case's damage after them, since the damaged key is often
    // one of these and must win.
    save().set(pool_key, 100);
    save().set(cat_key(1, CatField::points_exp), 100);
    save().set("cat_0_hp_ex", 10);
    if (c.damaged) {
      save().set(c.key, *c.damaged);
    } else {
      save().remove(c.key);
    }
    save().flush();
    open_gym();
    // Hovering is enough to bring up cat 1's panel. Choosing the cat would start to bring it into
    // the training that cat 2 is needed for.
    move(home_area(1));
    run_frames();
    ASSERT_EQ(panel()->current_frame(), 1);
    EXPECT_EQ(text_of(panel(), "score1_tx"), c.shown.pool);
    EXPECT_EQ(text_of(panel(), "stat1_tx"), c.shown.level);
    EXPECT_EQ(text_of(panel(), "skala1.stat_tx"), c.shown.next_level);
    EXPECT_EQ(panel()->clip("skala1")->current_frame(), c.shown.bar);

    tap(home_area(2));
    press(zone_area(3));
    run_frames();
    release(zone_area(3));
    // One frame at rate 3, from a pool of 100. Without this proof of a flush, the checks below
    // could be reading the numbers written before the gym opened.
    ASSERT_EQ(flushed().at("cat_1_speed_ex"), 3);  // cat 2's hold was flushed
    EXPECT_EQ(flushed().at(pool_key), c.stored.pool);
    EXPECT_EQ(flushed().at("cat_0_hp_ex"), c.stored.progress);
    if (c.stored.threshold) {
      EXPECT_EQ(flushed().at(threshold_key), *c.stored.threshold);
    } else {
      // Checked in the running save as well as on disk: showing the default threshold must not
      // write the missing key.
      EXPECT_FALSE(save().has(threshold_key));
      EXPECT_EQ(flushed().count(threshold_key), 0u);
    }
    EXPECT_EQ(flushed().at(level_key), c.stored.level);
  }
}

// Training at the highest level: the level-up resets the progress and grows the threshold, and
// the level stays where it is, still an int one below the level shown as worked towards.
TEST_F(GymScreen, ALevelUpAtTheHighestLevelKeepsTheLevel) {
  finished_tutorial_save();
  save().set(cat_key(0, CatField::points_exp), 100);
  save().set("cat_0_hp_upg", 2147483646);
  // Progress 30 is already over the threshold of 25, so the first frame of training, which adds 3,
  // brings the level-up at once.
  save().set("cat_0_hp_ex", 30);
  save().flush();
  open_gym();
  tap(home_area(1));
  press(zone_area(2));
  run_frames();
  release(zone_area(2));
  EXPECT_EQ(flushed().at("cat_0_hp_upg"), 2147483646);
  // The surplus is dropped: 33 against 25 leaves 0, not 8.
  EXPECT_EQ(flushed().at("cat_0_hp_ex"), 0);
  EXPECT_EQ(flushed().at("cat_0_hp_next"), 25 * 1.2);
  EXPECT_EQ(text_of(panel(), "stat1_tx"), "2147483646");
  EXPECT_EQ(text_of(panel(), "skala1.stat_tx"), "2147483647");
}

TEST_F(GymScreen, ALostReleaseEndsTheHoldAsAReleaseDoes) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing; they reach the stage
    // and the app through global functions.
    void (*lose)();
  };
  const Case cases[] = {
      {"released outside the window", [] { runtime::stage().pointer_up(-40, 900); }},
      {"touch cancelled", [] { runtime::stage().pointer_cancel(); }},
      {"app sent to the background", [] { notify_app_deactivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    open_with_pools(1000);
    tap(home_area(1));
    press(zone_area(3));
    run_frames(5);
    // Taken after five frames of training, so the one extra flush counted below belongs to the
    // lost release itself.
    const int before = flushes();
    c.lose();
    EXPECT_EQ(gym()->start_traning, 0);
    EXPECT_EQ(flushes(), before + 1);
    // Five frames at rate 8 take 40 of the 1000 points.
    EXPECT_EQ(flushed().at("cat0_points_exp"), 960);
    EXPECT_EQ(gym()->cat_sost[1], Gym::tired);
    run_frames(5);
    EXPECT_EQ(pool(0), 960);  // nothing flows once the hold is over
  }
}

TEST_F(GymScreen, WalksToTheSpotTakeTheirFrames) {
  struct Case {
    int cat;
    int frames;
  };
  for (const Case& c : {Case{1, 16}, Case{2, 8}, Case{3, 8}, Case{4, 12}}) {
    SCOPED_TRACE(c.cat);
    TearDown();
    SetUp();
    // All four cats need some experience, since a cat with an empty pool cannot be chosen and
    // would never set off.
    open_with_pools(50, 50, 50, 50);
    move(nowhere);
    tap(home_area(c.cat));
    ASSERT_EQ(gym()->cat_sost[c.cat], Gym::to_spot);
    EXPECT_EQ(pose(c.cat), 1);
    int frames = 0;
    // Counts the frames spent walking, and gives up at 50 so that a cat that never arrives fails
    // the count instead of looping forever.
    while (gym()->cat_sost[c.cat] == Gym::to_spot && frames < 50) {
      run_frames();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(cat(c.cat)->x(), 411);
    EXPECT_EQ(cat(c.cat)->y(), 407);
    EXPECT_EQ(pose(c.cat), 72);
  }
}

TEST_F(GymScreen, ChoosingAnotherCatSendsTheFirstHomeAndTheSpotSendsTheChosenOne) {
  open_with_pools(50, 50);
  move(nowhere);
  tap(home_area(1));
  // Cat 1 needs 16 frames to reach the spot, so 20 leave it standing there before cat 2 is chosen.
  run_frames(20);
  ASSERT_EQ(gym()->cat_sost[1], Gym::standing);
  tap(home_area(2));
  EXPECT_EQ(gym()->chose_cat, 2);
  EXPECT_EQ(gym()->cat_sost[1], Gym::going_home);
  EXPECT_EQ(gym()->cat_sost[2], Gym::to_spot);
  run_frames(20);
  EXPECT_EQ(gym()->cat_sost[1], Gym::at_home);
  EXPECT_EQ(cat(1)->x(), 599);
  EXPECT_EQ(gym()->cat_sost[2], Gym::standing);
  // Area 5 is the training spot; tapping it sends back the cat that stands there.
  tap(home_area(5));
  EXPECT_EQ(gym()->cat_sost[2], Gym::going_home);
  move(nowhere);
  run_frames(20);
  EXPECT_EQ(gym()->cat_sost[2], Gym::at_home);
  EXPECT_EQ(gym()->chose_cat, 0);  // every cat is home again
}

TEST_F(GymScreen, ACatWithoutExperienceCannotBeChosenButShowsItsPanel) {
  open_with_pools(0);
  move(home_area(1));
  run_frames();
  EXPECT_EQ(panel()->current_frame(), 1);
  EXPECT_TRUE(gym()->clip("p_1")->visible());
  tap(home_area(1));
  EXPECT_EQ(gym()->chose_cat, 0);
  // With no cat chosen, a press on a machine's zone must not start a hold.
  press(zone_area(1));
  EXPECT_EQ(gym()->start_traning, 0);
}

TEST_F(GymScreen, TheFirstVisitLeadsThroughChoosingAndTraining) {
  finished_tutorial_save();
  // Reopens just step 8 of an otherwise finished tutorial, so the gym's tips are the only ones in
  // play. Opening the gym moves the step on and flushes it at once.
  set_tuto(save(), 8, TutoState::not_yet);
  save().set(cat_key(0, CatField::points_exp), 500);
  save().flush();
  open_gym();
  EXPECT_EQ(flushed().at("tuto8"), 2);
  // Names the tip by its symbol, and only when it is the zone's sole child, so a new tip stacked
  // on an old one fails the comparison too.
  auto tip = [this] {
    Ref<MovieClip> zone = gym()->clip("panel_zone");
    return zone->num_children() == 1 ? zone->child_at(0)->as_movie_clip()->symbol()->name : std::string();
  };
  EXPECT_EQ(tip(), "tuto10_vaz");
  run_frames(3);
  EXPECT_EQ(tip(), "tuto10_vaz");
  tap(home_area(1));
  run_frames();
  EXPECT_EQ(tip(), "tuto11_vaz");
  press(zone_area(1));
  run_frames();
  EXPECT_EQ(tip(), "tuto12_vaz");
  release(zone_area(1));
  // The last tip stays after the release; ending the hold does not clear it.
  run_frames(3);
  EXPECT_EQ(tip(), "tuto12_vaz");
}

TEST_F(GymScreen, TheMenuButtonLeadsBackToTheMapThroughTheDoor) {
  open_with_pools(1000);
  tap(home_area(1));
  press(zone_area(1));
  run_frames(3);
  release(zone_area(1));
  const auto box = gym()->clip("menu_bt")->stage_bounds();
  ASSERT_TRUE(box);
  tap({box->x + box->w / 2, box->y + box->h / 2});
  // The screen changes some frames after the tap, behind the door, so the test waits for the
  // label, for at most 20 frames.
  for (int i = 0; i < 20 && main->current_label() != "map_frame"; ++i) run_frames();
  EXPECT_EQ(main->current_label(), "map_frame");
  // The points of the finished hold, 3 frames at rate 8, are on disk after leaving: 976.
  EXPECT_EQ(flushed().at("cat0_points_exp"), 1000 - 3 * 8);
}

TEST_F(GymScreen, AZoneHintShowsWhileTheChosenCatCanTrainThere) {
  open_with_pools(500);
  Ref<MovieClip> hint = gym()->clip("help_1");
  move(zone_area(1));
  run_frames(3);
  EXPECT_EQ(hint->current_frame(), 1);  // no cat chosen yet
  tap(home_area(1));
  release(zone_area(1));
  move(zone_area(1));
  // Long enough for the hint to play up to frame 36 and for a hint that did not hold there to be
  // seen past it.
  run_frames(60);
  EXPECT_EQ(hint->current_frame(), 36);  // shown, and holding
  move(nowhere);
  run_frames(60);
  EXPECT_EQ(hint->current_frame(), 1);  // played on and back at rest
  EXPECT_FALSE(hint->is_playing());
}

TEST_F(GymScreen, TheDumbbellIsChosenWhenTheHoldStarts) {
  open_with_pools(1000);
  save().set(cat_stat_key(0, CatStat::hp, CatStatField::upg), 23);
  tap(home_area(1));
  press(zone_area(2));
  Ref<MovieClip> dumbbell = gym()->clip("dumb_cl")->clip("d2")->clip("d3");
  EXPECT_EQ(dumbbell->current_frame(), 2);
  run_frames(10);
  // The level has to move during the hold, or the unchanged dumbbell checked next would prove
  // nothing.
  ASSERT_GE(stat(0, CatStat::hp, CatStatField::upg), 24);
  EXPECT_EQ(dumbbell->current_frame(), 2);
  EXPECT_EQ(figure::figure_of(*cat(1))->clip("head_cl.face_cl")->current_frame(), 1);
  // The machine has a figure of its own that shows the effort, while the cat's own figure, hidden
  // during the hold, keeps face 1 until the release makes it tired.
  EXPECT_EQ(gym()->clip("dumb_cl")->clip("d2")->clip("head_cl.face_cl")->current_frame(), figure::face_effort);
  release(zone_area(2));
  EXPECT_EQ(figure::figure_of(*cat(1))->clip("head_cl.face_cl")->current_frame(), figure::face_tired);
}

TEST_F(GymTest, TheStandingFigureIdlesThroughRandomAnimations) {
  struct Case {
    double random;
    int first_frame;  // of the drawn animation
  };
  // Five animations share the range 0 to 1 equally, so the draw is the whole part of random * 5:
  // 0.199 gives 0 and starts at frame 2, 0.2 gives 1 and starts at 97, 0.79 gives 3 and 0.8 gives
  // 4. The cases sit close to those edges.
  for (const Case& c : {Case{0.0, 2}, Case{0.199, 2}, Case{0.2, 97}, Case{0.45, 169}, Case{0.79, 306},
                        Case{0.8, 563}, Case{0.999, 563}}) {
    // Set before the figure is made, because making it already draws the first animation.
    services().random = [r = c.random] { return r; };
    auto figure = make<Catgymstay_262>();
    EXPECT_EQ(figure->current_frame(), c.first_frame) << c.random;
    // Each animation's last frame goes back to frame 1, which draws again.
    for (int end : Catgymstay_262::idle_ends) {
      // Landing on the end frame is enough to draw again: the new start frame is expected without
      // running a stage frame.
      figure->goto_and_play(end);
      EXPECT_EQ(figure->current_frame(), c.first_frame) << c.random << " after " << end;
    }
  }
}

}  // namespace
}  // namespace mw::test
