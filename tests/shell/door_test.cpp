// The door transition and the main timeline's screen flow.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/music_state.h"
#include "platform/display/frame_handlers.h"
#include "save/save_store.h"
#include "shell/door.h"
#include "shell/load_progress.h"
#include "shell/main_timeline.h"
#include "shell/menu.h"
#include "shell_fixture.h"

namespace mw::test {
namespace {

class DoorTest : public ShellTest {
 protected:
  // A menu whose Play resumes the saved game (to "map_frame").
  void show_resumable_menu() {
    // The save may be filled after the menu is shown, because Play reads it when pressed. Both
    // values are needed: an existing game whose tutorial 8 is not finished makes Play start a new
    // one.
    show("mem");
    save().set(game_ex_key, 1);
    set_tuto(save(), 8, TutoState::finished);
  }
};

// The tap itself puts the door on frame 2, so four more frames bring it to 6, and the label must
// change in that same frame, neither one earlier nor one later.
TEST_F(DoorTest, ScreenChangesInTheFrameInWhichTheDoorShowsItsChangeFrame) {
  show_resumable_menu();
  tap(screen()->clip("play_bt"));
  EXPECT_EQ(door()->current_frame(), 2);
  std::vector<int> door_frames;
  // The limit of 10 ends the loop if the screen never changes, so the test fails on the comparison
  // below instead of hanging.
  while (label() == "mem" && door_frames.size() < 10) {
    run_frames();
    door_frames.push_back(door()->current_frame());
  }
  EXPECT_EQ(door_frames, (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(label(), "map_frame");
  ASSERT_EQ(traced("door").size(), 1u);
  EXPECT_EQ(traced("door")[0]["frame"], Main::door_frame);
}

// The second press sends the door from frame 4 back to 2, so the wait starts again: three frames
// reach 5 with the menu still up, and the fourth reaches 6 and changes the screen. A single "door"
// trace shows that the two presses led to one change.
TEST_F(DoorTest, SecondPressForTheSameTargetRestartsTheDoorWithOneGoHandler) {
  show_resumable_menu();
  // Holding the menu keeps the object alive after its screen is left, so its handlers can still be
  // queried at the end.
  Ref<MovieClip> menu = screen();
  tap(menu->clip("play_bt"));
  run_frames(2);  // door on 4
  tap(menu->clip("play_bt"));
  EXPECT_EQ(door()->current_frame(), 2);
  run_frames(3);
  EXPECT_EQ(label(), "mem");
  run_frames();
  EXPECT_EQ(label(), "map_frame");
  EXPECT_FALSE(has_frame_handler(ref_cast<Menu>(menu).get(), &Menu::go_to_game_f));
  EXPECT_EQ(traced("door").size(), 1u);
}

// The level 5 entry is the witness here: starting a new game resets the save, so the value 1
// survives only if the second press is refused before it touches the store.
TEST_F(DoorTest, TriggerForAnotherTargetIsRefusedWhileTheDoorRuns) {
  show_resumable_menu();
  save().set(level_key(5), 1);
  tap(screen()->clip("play_bt"));
  run_frames();
  // The tutorial flag changes under the menu: Play would now start a new game.
  set_tuto(save(), 8, TutoState::shown);
  tap(screen()->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "map_frame");
  EXPECT_EQ(save().get(level_key(5)), 1) << "the refused new game must not reset the save";
}

// While a transition runs, a request for its own target is accepted again and one for another
// target returns false. The change uses up the transition, so a second call leaves the screen
// alone and a new request may name a different target.
TEST_F(DoorTest, ChangeGoesToTheTargetOfTheRunningTransitionOnce) {
  show("mem");
  EXPECT_TRUE(door::request("loc1"));
  EXPECT_FALSE(door::request("map_frame"));
  EXPECT_TRUE(door::request("loc1"));
  door::change_screen();
  EXPECT_EQ(label(), "loc1");
  door::change_screen();
  EXPECT_EQ(label(), "loc1") << "no transition runs any more";
  EXPECT_EQ(traced("door").size(), 1u);
  EXPECT_TRUE(door::request("map_frame")) << "the next transition may go anywhere";
}

// Follows a player with an empty save through the screens, checking at each stop that the previous
// sound has ended and the right one plays. The traces at the end confirm the order of screens and
// that each change came on the door's change frame.
TEST_F(DoorTest, NewcomerGoesFromThePreloaderThroughTheComicsToTheMap) {
  set_load_progress_source([] { return LoadProgress{100, 100, true}; });
  start_game();
  run_frames();
  tap(screen()->clip("play_cl"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
  EXPECT_TRUE(music_state().track(7)->playing());

  tap(screen()->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "comics_frame");
  EXPECT_EQ(save().get(game_ex_key), 1);
  EXPECT_TRUE(save_equals(save(), level_key(1), 1));
  EXPECT_FALSE(music_state().track(7)->playing()) << "the comics run without music";
  EXPECT_TRUE(audio->sounding("comics1_zvuk"));

  run_frames(60);
  tap(screen()->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "comics2_frame");
  EXPECT_FALSE(audio->sounding("comics1_zvuk"));
  EXPECT_TRUE(audio->sounding("comics2_zvuk"));

  tap(screen()->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "map_frame");
  EXPECT_FALSE(audio->sounding("comics2_zvuk"));

  std::vector<std::string> screens;
  for (const auto& line : traced("screen")) screens.push_back(line["label"]);
  EXPECT_EQ(screens, (std::vector<std::string>{"mem", "comics_frame", "comics2_frame", "map_frame"}));
  for (const auto& line : traced("door")) EXPECT_EQ(line["frame"], Main::door_frame);
  EXPECT_EQ(miss_count(), 0);
}

// Whatever a screen had registered, once the door has changed the screen nothing holds it.
TEST_F(DoorTest, LeftScreenIsHeldByNothing) {
  set_load_progress_source([] { return LoadProgress{100, 100, true}; });
  start_game();
  run_frames();
  Ref<MovieClip> preloader = screen();
  tap(preloader->clip("play_cl"));
  run_until_screen_changes();
  ASSERT_EQ(label(), "mem");
  // A count of 1 is the local reference alone; anything higher means a listener, frame handler or
  // parent still keeps the old screen.
  EXPECT_EQ(preloader->ref_count(), 1) << "preloader";

  // The menu with its Clear dialog open; Play starts a new game.
  save().set(game_ex_key, 1);
  // The saved game exists, but tutorial 8 has not been set to finished, so Play leads to the
  // comics and not to the map.
  Ref<MovieClip> menu = screen();
  tap(menu->clip("clear_bt"));
  // Makes sure the dialog is really open, otherwise the count below would not cover the references
  // it brings.
  ASSERT_EQ(menu->clip("obuc_zone")->num_children(), 1);
  tap(menu->clip("play_bt"));
  run_until_screen_changes();
  ASSERT_EQ(label(), "comics_frame");
  EXPECT_EQ(menu->ref_count(), 1) << "menu";

  for (const char* next : {"comics2_frame", "map_frame"}) {
    Ref<MovieClip> comic = screen();
    tap(comic->clip("play_bt"));
    run_until_screen_changes();
    ASSERT_EQ(label(), next);
    EXPECT_EQ(comic->ref_count(), 1) << "comic before " << next;
  }
  EXPECT_EQ(frame_handlers().size(), 0u);
}

// 600 frames is more than either comic has (498 and 480), so one that failed to stop would have
// run past its last frame and be found elsewhere.
TEST_F(DoorTest, ComicsStopOnTheirLastFrame) {
  for (auto [target, last] : {std::pair{"comics_frame", 498}, std::pair{"comics2_frame", 480}}) {
    show(target);
    run_frames(600);
    EXPECT_EQ(screen()->current_frame(), last) << target;
  }
}

// The menu's music start stands in for its construction: building the menu twice would list the
// sound twice.
TEST_F(DoorTest, PreloaderBuildsTheMenuOnceThroughTheRebuildFrame) {
  set_load_progress_source([] { return LoadProgress{10, 10, false}; });
  start_game();
  run_frames();
  tap(screen()->clip("play_cl"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
  EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), "com_music_zvuk"), 1);
}

// Each value differs from its starting one, for example location 3 against 1, so a reset cannot go
// unnoticed. They are set through Main's own names and read through cross_screen, which also
// checks that both reach the same state.
TEST_F(DoorTest, CrossScreenStateOutlivesANewGameAndStartsAfreshWithTheGameMovie) {
  start_game();
  Main::location = 3;
  Main::boss_mode = true;
  Main::from_map = true;
  Main::last_level = 7;
  Main::holiday_mode = true;
  Main::music_next = 2;
  show("mem");
  tap(screen()->clip("play_bt"));  // a new game
  run_until_screen_changes();
  ASSERT_EQ(label(), "comics_frame");
  EXPECT_EQ(Main::cross_screen.location, 3);
  EXPECT_TRUE(Main::cross_screen.boss_mode);
  EXPECT_TRUE(Main::cross_screen.from_map);
  EXPECT_EQ(Main::cross_screen.last_level, 7);
  EXPECT_TRUE(Main::cross_screen.holiday_mode);
  EXPECT_EQ(Main::cross_screen.music_next, 2);

  start_game();
  EXPECT_EQ(Main::location, 1);
  EXPECT_FALSE(Main::boss_mode);
  EXPECT_FALSE(Main::from_map);
  EXPECT_EQ(Main::last_level, 1);
  EXPECT_FALSE(Main::holiday_mode);
  EXPECT_EQ(Main::music_next, 1);
}

// Each jump begins from a newly started game, so the first one cannot affect the second.
TEST_F(DoorTest, FrameScriptsOfTheMainTimelineJumpToTheirScreens) {
  for (auto [frame, expected] : {std::pair{88, "mem"}, std::pair{96, "NEA"}}) {
    start_game();
    main->goto_and_stop(frame);
    EXPECT_EQ(label(), expected) << frame;
  }
}

// The splash holds frame 3 for three frames and gives way on the fourth. The door still resting on
// frame 1 shows that no transition was started.
TEST_F(DoorTest, DeveloperSplashEndsOnTheMenuWithoutTheDoor) {
  start_game();
  main->goto_and_stop(3);
  run_frames(3);
  EXPECT_EQ(main->current_frame(), 3);
  run_frames();
  EXPECT_EQ(label(), "mem");
  EXPECT_EQ(door()->current_frame(), 1);
}

}  // namespace
}  // namespace mw::test
