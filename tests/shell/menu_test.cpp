// The menu: holiday countdown by date, Play's choice between resuming and a new game, and the
// Clear dialog.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/services/clock.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell_fixture.h"

namespace mw::test {
namespace {

// countdown and case_frame are compared only when holiday is true; the other rows carry blanks.
struct DateCase {
  int month, day;
  bool holiday;
  const char* countdown;
  int case_frame;
};

class MenuDateTest : public ShellTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(MenuDateTest, HolidayPanelFollowsTheDate) {
  const DateCase& c = GetParam();
  date_ms = civil_to_ms(CivilTime{2024, c.month, c.day, 12});
  show("mem");
  Ref<MovieClip> menu = screen();
  EXPECT_EQ(Main::holiday_mode, c.holiday);
  EXPECT_EQ(menu->clip("holy_cl")->visible(), c.holiday);
  if (c.holiday) {
    EXPECT_EQ(menu->text_field("holy_cl.d_cl")->text(), c.countdown);
    EXPECT_EQ(menu->clip("holy_cl.case_cl")->current_frame(), c.case_frame);
    EXPECT_EQ(menu->clip("play_bt")->y(), 300);
  } else {
    EXPECT_EQ(menu->clip("play_bt")->y(), 344);
  }
}

// The count is the days left until 1 February: 25 December gives 7 + 31 = 38, 31 January gives 1.
// 24 December and 1 February sit just outside the season at either end, and only its last day
// expects the case on frame 2.
INSTANTIATE_TEST_SUITE_P(Dates, MenuDateTest,
                         ::testing::Values(DateCase{12, 24, false, "", 0}, DateCase{12, 25, true, "38", 1},
                                           DateCase{12, 31, true, "32", 1}, DateCase{1, 1, true, "31", 1},
                                           DateCase{1, 31, true, "1", 2}, DateCase{2, 1, false, "", 0}));

// Holiday mode, once on, stays on while the app runs: a later menu out of season still shows the
// panel, with the count the same rule gives for that date.
TEST_F(ShellTest, HolidayModeStaysOnOutOfSeasonForTheRestOfTheRun) {
  struct Visit {
    int month, day;
    const char* countdown;
  };
  date_ms = civil_to_ms(CivilTime{2025, 1, 31, 12});
  show("mem");
  ASSERT_TRUE(Main::holiday_mode);
  // The December counts are 63 minus the day, so the 24th gives 39 and the 1st gives 62. The
  // February and November dates both expect 38, the same as 25 December.
  for (const Visit& v : {Visit{2, 1, "38"}, Visit{11, 30, "38"}, Visit{12, 24, "39"}, Visit{12, 1, "62"}}) {
    SCOPED_TRACE(v.countdown);
    // Going to the map takes the old menu off the screen layer, so the next show builds a new one
    // under the changed date.
    show("map_frame");
    date_ms = civil_to_ms(CivilTime{2025, v.month, v.day, 12});
    show("mem");
    Ref<MovieClip> menu = screen();
    EXPECT_TRUE(Main::holiday_mode);
    EXPECT_TRUE(menu->clip("holy_cl")->visible());
    EXPECT_EQ(menu->text_field("holy_cl.d_cl")->text(), v.countdown);
    EXPECT_EQ(menu->clip("holy_cl.case_cl")->current_frame(), 1);
    EXPECT_EQ(menu->clip("play_bt")->y(), 300);
  }
}

class MenuTest : public ShellTest {
 protected:
  // Keys the menu decides on, written under a built menu; a marker key shows a reset.
  void show_menu_with(std::optional<double> game_ex, int tuto8) {
    show("mem");
    if (game_ex) save().set(game_ex_key, *game_ex);
    save().set(tuto_key(8), tuto8);
    save().set(level_key(5), 1);
  }
  // show_menu_with sets this level key to 1, so reading 0 means that the save was wiped since.
  bool save_was_reset() { return save_equals(save(), level_key(5), 0); }
  // Gives null unless the zone holds exactly one clip, so a second dialog stacked on the first
  // would also fail the caller's check.
  Ref<MovieClip> dialog() {
    Ref<MovieClip> zone = screen()->clip("obuc_zone");
    return zone->num_children() == 1 ? ref_cast<MovieClip>(zone->child_at(0)) : nullptr;
  }
};

TEST_F(MenuTest, PlayResumesOnlyAFinishedTutorialChain) {
  struct Case {
    std::optional<double> game_ex;
    int tuto8;
    const char* target;
  };
  // The unset case has to come first: Play leaves game_ex at 1 whichever way it goes, and
  // show_menu_with can't unset it again. Only game_ex 1 together with tuto8 3 resumes at the map;
  // the other rows wipe the save and start the comics.
  for (const Case& c : {Case{std::nullopt, 1, "comics_frame"}, Case{0, 3, "comics_frame"},
                        Case{1, 1, "comics_frame"}, Case{1, 2, "comics_frame"}, Case{1, 3, "map_frame"}}) {
    show_menu_with(c.game_ex, c.tuto8);
    tap(screen()->clip("play_bt"));
    const bool new_game = std::string(c.target) == "comics_frame";
    EXPECT_EQ(save_was_reset(), new_game) << c.tuto8;
    EXPECT_TRUE(save_equals(save(), game_ex_key, 1));
    run_until_screen_changes();
    EXPECT_EQ(label(), c.target);
    show("mem");  // the next case starts from a fresh menu
    run_frames(10);
  }
}

TEST_F(MenuTest, ClearAsksAndResetsOnlyOnYes) {
  struct Case {
    const char* answer;
    bool reset;
  };
  for (const Case& c : {Case{"da", true}, Case{"net", false}}) {
    show_menu_with(1, 3);
    tap(screen()->clip("clear_bt"));
    ASSERT_TRUE(dialog()) << c.answer;
    EXPECT_EQ(dialog()->x(), 180);
    EXPECT_EQ(dialog()->y(), 344);
    tap(dialog()->clip(c.answer));
    EXPECT_FALSE(screen()->clip("obuc_zone")->num_children() > 0);
    EXPECT_EQ(save_was_reset(), c.reset) << c.answer;
    EXPECT_EQ(save_equals(save(), game_ex_key, 0), c.reset);
    EXPECT_EQ(label(), "mem");
    show("comics_frame");
  }
}

TEST_F(MenuTest, ClearDoesNothingWithoutAStartedGameOrWithItsDialogOpen) {
  show_menu_with(std::nullopt, 1);
  tap(screen()->clip("clear_bt"));
  EXPECT_EQ(screen()->clip("obuc_zone")->num_children(), 0);
  save().set(game_ex_key, 1);
  tap(screen()->clip("clear_bt"));
  // The dialog at 180,344 has its buttons from y 444 down, so this second tap at 380,420 reaches
  // Clear itself and not an answer.
  tap(screen()->clip("clear_bt"));
  EXPECT_EQ(screen()->clip("obuc_zone")->num_children(), 1);
}

TEST_F(MenuTest, ClearCannotActOncePlayHasStartedTheDoor) {
  // With these keys Play resumes and keeps the save, so a lost marker could only come from Clear.
  show_menu_with(1, 3);
  tap(screen()->clip("clear_bt"));
  Ref<MovieClip> open_dialog = dialog();
  tap(screen()->clip("play_bt"));
  tap(open_dialog->clip("da"));
  EXPECT_FALSE(save_was_reset());
  tap(screen()->clip("clear_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "map_frame");
  EXPECT_FALSE(save_was_reset());
  EXPECT_TRUE(save_equals(save(), game_ex_key, 1));
}

TEST_F(MenuTest, DecorFiguresWearFiveDifferentOutfitsOfTheFirstEighty) {
  // The outfits are drawn at random, so one visit proves little; the fixture's fixed seed makes
  // the twenty visits repeat from run to run.
  for (int visit = 0; visit < 20; ++visit) {
    show("mem");
    std::set<int> outfits;
    for (const char* f : {"tower1_cl", "tower2_cl", "fox1_cl", "fox2_cl", "fox3_cl"}) {
      Ref<MovieClip> figure = screen()->clip(f);
      EXPECT_EQ(figure->clip("head_cl")->current_frame(), 7);
      // Outfit n is shown on frame n + 1, so a figure left on frame 1 reads as 0 and fails the
      // lower bound.
      const int outfit = figure->clip("head_cl.h2")->current_frame() - 1;
      EXPECT_EQ(figure->clip("cloak_cl")->current_frame() - 1, outfit);
      EXPECT_GE(outfit, 1);
      EXPECT_LE(outfit, 80);
      outfits.insert(outfit);
    }
    EXPECT_EQ(outfits.size(), 5u);
    show("map_frame");
  }
}

TEST_F(MenuTest, MoreOpensTheSocialPage) {
  show("mem");
  tap(screen()->clip("more_bt"));
  ASSERT_EQ(traced("url").size(), 1u);
  EXPECT_EQ(traced("url")[0]["address"], "https://social.example.com/mewrance");
}

}  // namespace
}  // namespace mw::test
