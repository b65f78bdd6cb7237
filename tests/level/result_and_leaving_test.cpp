// The result tables' save writes and their one flush, the pause panel and leaving the level.
#include <gtest/gtest.h>

#include "audio/music_state.h"
#include "level_fixture.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Level 4 opens boss 1 and level 12 boss 3 in place of the next level, and in these rows
// levels_passed_key is not written. Nor is it when the next level was open before.
struct UnlockCase {
  const char* name;
  int level;
  bool next_open;  // level_<L+1> already 1
  const char* key;
  // Whether the key holds 1 after the table. Where next_open has set it beforehand this proves no
  // write, and passed_written is the telling field.
  bool written;
  bool passed_written;
};

class UnlockTest : public LevelTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, AVictoryOpensTheNextLevelOrABoss) {
  const UnlockCase c = GetParam();
  played_save();
  // Levels 2 to 20 are closed so that a 1 found later comes from the table or from next_open.
  // levels_passed_key is removed below for the same reason, since the test only asks whether it
  // exists.
  for (int l = 2; l <= 20; ++l) save().set(level_key(l), 0);
  if (c.next_open) save().set(level_key(c.level + 1), 1);
  save().remove(levels_passed_key);
  open_level(c.level);
  game().load_final_table(2);
  EXPECT_EQ(save_equals(save(), c.key, 1), c.written);
  EXPECT_EQ(save().has(levels_passed_key), c.passed_written);
}

INSTANTIATE_TEST_SUITE_P(Table, UnlockTest,
                         ::testing::Values(UnlockCase{"level_1", 1, false, "level_2", true, true},
                                           UnlockCase{"level_7_with_8_open", 7, true, "level_8", true, false},
                                           UnlockCase{"level_4_opens_boss_1", 4, false, "level_boss_1", true, false},
                                           UnlockCase{"level_4_leaves_5_closed", 4, false, "level_5", false, false},
                                           UnlockCase{"level_12_opens_boss_3", 12, false, "level_boss_3", true, false}),
                         CaseName());

// The pool is the fish plus a bonus of 0.2 of the fish for each double-fish cat, cut to a whole
// number: 37 fish with two cats give 14.8, cut to 14, so 51. With 3 fish and one cat, 0.6 is cut
// to 0.
struct FishCase {
  const char* name;
  int fish;
  int double_fish_cats;
  int pool;                // each cat's experience after the table
  const char* percent;     // the bonus box's percent text, "" when the box keeps its own
};

class FishPayoutTest : public LevelTest, public ::testing::WithParamInterface<FishCase> {};

TEST_P(FishPayoutTest, TheFishAndTheDoubleFishBonusGoIntoEveryPool) {
  const FishCase c = GetParam();
  played_save();
  for (int k = 0; k < 4; ++k) save().set(cat_key(k, CatField::points_exp), 0);
  open_level();
  game().fish_per_level = c.fish;
  game().um_double_fish = c.double_fish_cats > 0;
  game().um_double_fish_power = 0.2 * c.double_fish_cats;
  game().load_final_table(1);
  // Each cat gets the full payout, not a share. The default -1 matches no expected pool, so a
  // missing key fails even where 0 is expected.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(save_number_or(save(), cat_key(k, CatField::points_exp), -1), c.pool);
  Ref<MovieClip> box = game().final_table_cl->clip("bonus_fish_cl");
  // The box follows the skill and not the bonus: 3 fish with one cat show it although the bonus is
  // 0, and only its percent text is left alone.
  EXPECT_EQ(box->visible(), c.double_fish_cats > 0);
  EXPECT_EQ(box->child("score2_tx")->as_text_field()->text(), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Cases, FishPayoutTest,
                         ::testing::Values(FishCase{"two_cats_37_fish", 37, 2, 51, "40%"},
                                           FishCase{"three_cats_10_fish", 10, 3, 16, "60%"},
                                           FishCase{"bonus_cut_to_nothing", 3, 1, 3, ""},
                                           FishCase{"no_skill", 12, 0, 12, ""},
                                           FishCase{"no_fish", 0, 0, 0, ""}),
                         CaseName());

// Everything a result table decides goes to the disk in one flush, so a crash cannot open a level
// without its payout; a table that decides nothing makes no flush.
struct PanelFlushCase {
  const char* name;
  int result;  // 1 defeat, 2 victory
  bool first_table;  // tuto6 still 1: the table also saves its tip
  int fish;
  int double_fish_cats;
  // Save trace lines the table adds. A victory without fish still has the level's unlock to save;
  // a defeat without fish has nothing.
  int flushes;
};

class PanelFlushTest : public LevelTest, public ::testing::WithParamInterface<PanelFlushCase> {};

TEST_P(PanelFlushTest, AResultTableFlushesOnceForAllItWrites) {
  const PanelFlushCase c = GetParam();
  played_save();
  if (c.first_table) save().set(tuto_key(6), 1);
  open_level();
  game().fish_per_level = c.fish;
  game().um_double_fish = c.double_fish_cats > 0;
  game().um_double_fish_power = 0.2 * c.double_fish_cats;
  const std::size_t before = traced("save").size();
  game().load_final_table(c.result);
  EXPECT_EQ(traced("save").size() - before, static_cast<std::size_t>(c.flushes));
}

INSTANTIATE_TEST_SUITE_P(Table, PanelFlushTest,
                         ::testing::Values(PanelFlushCase{"victory_with_fish", 2, false, 12, 0, 1},
                                           PanelFlushCase{"victory_with_fish_and_bonus", 2, false, 37, 2, 1},
                                           PanelFlushCase{"first_victory_with_fish_and_bonus", 2, true, 37, 2, 1},
                                           PanelFlushCase{"first_defeat_with_fish", 1, true, 5, 0, 1},
                                           PanelFlushCase{"victory_without_fish", 2, false, 0, 0, 1},
                                           PanelFlushCase{"defeat_without_fish", 1, false, 0, 0, 0}),
                         CaseName());

using LeavingTest = LevelTest;

// This needs new_game: played_save sets tuto6 to 2 beforehand, and the check for 2 would then say
// nothing about the table.
TEST_F(LeavingTest, TheFirstResultTableOfANewGameHoldsBackTheRetry) {
  new_game(save());
  open_level();
  game().load_final_table(1);
  EXPECT_TRUE(save_equals(save(), tuto_key(6), 2));
  EXPECT_TRUE(game().tuto_cl);
  EXPECT_EQ(traced("stage").size(), 1u);
  EXPECT_EQ(traced("stage")[0]["name"], "Show_Inter");
}

TEST_F(LeavingTest, PauseIsRefusedWhileTheRunIsHeldOrAlreadyPaused) {
  played_save();
  open_level();
  start_run();
  game().game_stop = true;
  game().pausa_f();
  EXPECT_FALSE(game().pausa_var);
  game().game_stop = false;
  game().pausa_f();
  ASSERT_TRUE(game().pausa_var);
  EXPECT_TRUE(game().game_pausa);
  // The distance stands still for ten paused frames, and the first frame after the resume adds a
  // single step of 4.5 px: paused frames are not made up.
  const double dist = game().dist_x;
  run_frames(10);
  EXPECT_EQ(game().dist_x, dist);
  game().pausa2_f();
  EXPECT_FALSE(game().game_pausa);
  run_frames(1);
  EXPECT_EQ(game().dist_x, dist + 4.5);
}

// The run goes on until the first tip is traced, and the pause is asked for right then. It needs
// new_game, as played_save marks the tutorial done.
TEST_F(LeavingTest, PauseIsRefusedDuringATutorialTip) {
  new_game(save());
  open_level();
  start_run();
  while (traced("tip").empty()) run_frames();
  game().pausa_f();
  EXPECT_FALSE(game().pausa_var);
}

// No key is pressed, so the level's scheme is still up; the pause hides it and the resume has to
// bring it back.
TEST_F(LeavingTest, ResumeBeforeTheStartShowsTheSchemeAgain) {
  played_save();
  open_level();
  game().pausa_f();
  EXPECT_FALSE(game().sheme_level_cl->visible());
  game().pausa2_f();
  EXPECT_TRUE(game().sheme_level_cl->visible());
}

TEST_F(LeavingTest, AfterDeleteFNoHandlerOfTheLevelScreenIsLeft) {
  new_game(save());
  open_level();
  Game* screen = &game();
  start_run();
  screen->pausa_f();
  screen->pausa2_f();
  screen->re_direct();
  screen->add_key_from_chest(100, 100);
  screen->registrations.add_frame_handler(screen, &Game::gift_f);
  screen->registrations.add_frame_handler(screen, &Game::cat_dead_fall_f);
  screen->add_jump_input();
  // Makes sure there is something to remove; otherwise the zero below would also hold for an idle
  // screen.
  ASSERT_GT(screen->registrations.size(), 8u);
  screen->delete_f();
  EXPECT_EQ(screen->registrations.size(), 0u);
  for (auto method : {&Game::world_f, &Game::arrow_f, &Game::cats_f, &Game::enemy_f, &Game::other_f, &Game::tuto5_f,
                      &Game::to_back_f, &Game::got_key_f, &Game::gift_f, &Game::cat_dead_fall_f})
    EXPECT_FALSE(has_frame_handler(screen, method));
  // Input listeners sit on the stage and are not frame handlers, so they are asked for separately.
  Stage& stage = runtime::stage();
  EXPECT_FALSE(stage.has_event_listener(event::key_down, screen, &Game::key_down_f));
  EXPECT_FALSE(stage.has_event_listener(event::mouse_down, screen, &Game::click_f));
}

TEST_F(LeavingTest, RetryBuildsTheScreenAnewAndKeepsTheTrack) {
  played_save();
  open_level(1, true, 1);
  press_key(40);
  ASSERT_TRUE(music_state().tracks[1].playing());
  // Holding the first screen keeps its address taken: the new screen cannot reuse it, so the two
  // compare as different, and first.get() is still valid at the end.
  Ref<Game> first = game_ref();
  first->bt_again_f();
  first->bt_map_f();  // a second exit while the door runs is refused
  // The exit takes some frames. The loop ends when the screen changes or after 30 frames, so an
  // exit that never comes fails the checks below instead of hanging.
  for (int f = 0; f < 30 && game_ref() == first; ++f) run_frames();
  ASSERT_TRUE(game_ref());
  EXPECT_NE(game_ref(), first);
  EXPECT_EQ(main->current_label(), "loc1");
  // With from_map false the next start counts as a retry: music_next went from 1 to 2 on the first
  // start, and a retry with 2 plays track 2.
  EXPECT_FALSE(Main::from_map);
  press_key(40);
  EXPECT_TRUE(music_state().tracks[1].playing()) << "the retry keeps track 2";
  EXPECT_FALSE(has_frame_handler(first.get(), &Game::world_f));
}

TEST_F(LeavingTest, TheMapButtonLeavesForTheMap) {
  played_save();
  open_level();
  game().bt_map_f();
  // The label stays on the level until the exit is through, so its change ends the loop.
  for (int f = 0; f < 30 && main->current_label() == "loc1"; ++f) run_frames();
  EXPECT_EQ(main->current_label(), "map_frame");
}

}  // namespace
}  // namespace mw::test
