// Leaving the map: each button's door leads to its screen, the music goes on unhooked, and
// nothing of the map stays registered.
#include <gtest/gtest.h>

#include <functional>

#include "audio/music_state.h"
#include "map_fixture.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

struct ExitCase {
  const char* button;
  const char* target;
};

class MapExitTest : public MapTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MapExitTest, ButtonLeavesBehindTheDoorAndTheMapLetsGo) {
  const ExitCase& c = GetParam();
  finished_tutorial_save();
  open_map();
  Ref<Map> screen = map();
  tap(screen->clip(c.button));
  run_frames(3);
  EXPECT_EQ(label(), "map_frame");
  run_until_screen_changes();
  EXPECT_EQ(label(), c.target);
  EXPECT_FALSE(has_frame_handler(screen.get(), &Map::engine_f));
  EXPECT_FALSE(runtime::stage().has_listeners(event::click));
  EXPECT_FALSE(runtime::stage().has_event_listener(event::mouse_down, screen.get(), &Map::map_drag_f));
  EXPECT_EQ(screen->ref_count(), 1) << "something still holds the map";
}

INSTANTIATE_TEST_SUITE_P(Buttons, MapExitTest,
                         ::testing::Values(ExitCase{"fitting_bt", "fit_frame"}, ExitCase{"gym_bt", "gym_frame"},
                                           ExitCase{"menu_bt", "mem"}));

// An open preview takes every tap: the screen's buttons do nothing until it is closed.
TEST_P(MapExitTest, ButtonTakesNoTapWhileAPreviewIsOpen) {
  const ExitCase& c = GetParam();
  finished_tutorial_save();
  open_map();
  tap(icon(1));
  ASSERT_TRUE(map()->preview_ex);
  tap(map()->clip(c.button));
  run_frames(20);
  ASSERT_EQ(label(), "map_frame");
  EXPECT_TRUE(map()->preview_ex);
  EXPECT_TRUE(traced("door").empty());
  tap(panel_child()->clip("close_bt"));
  run_frames(10);
  tap(map()->clip(c.button));
  run_until_screen_changes();
  EXPECT_EQ(label(), c.target);
}

// Whatever the visit showed when the player left (a hint, a tip, the intro's last tip, an open
// preview), the exit leaves no handler of the map behind.
struct VisitCase {
  const char* name;
  std::function<void(Store&)> setup;  // on a save whose tutorial chain is done
  int frames_before;                  // frames run after the map opened
  bool open_preview;                  // tap level icon 1 first, then leave by a button of the preview
  const char* button;
  const char* target;
};

class MapVisitExitTest : public MapTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(MapVisitExitTest, NoHandlerOfTheMapOutlivesTheVisit) {
  const VisitCase& c = GetParam();
  finished_tutorial_save();
  c.setup(save());
  open_map();
  Ref<Map> screen = map();
  run_frames(c.frames_before);
  if (c.open_preview) {
    tap(icon(1));
    ASSERT_TRUE(screen->preview_ex);
    run_frames();  // the intro takes its last tip away once the preview shows
  }
  tap(c.open_preview ? panel_child()->clip(c.button) : screen->clip(c.button));
  run_until_screen_changes();
  ASSERT_EQ(label(), c.target);
  Stage& stage = runtime::stage();
  EXPECT_FALSE(stage.has_listeners(event::click));
  EXPECT_FALSE(stage.has_event_listener(event::mouse_down, screen.get(), &Map::map_drag_f));
  EXPECT_FALSE(stage.has_event_listener(event::mouse_up, screen.get(), &Map::map_up_f));
  EXPECT_FALSE(has_frame_handler(screen.get(), &Map::engine_f));
  EXPECT_FALSE(has_frame_handler(screen.get(), &Map::tuto1_f));
  EXPECT_EQ(screen->ref_count(), 1) << "something still holds the map";
}

INSTANTIATE_TEST_SUITE_P(
    States, MapVisitExitTest,
    ::testing::Values(
        VisitCase{"gym_hint", [](Store& s) { s.set(cat_key(2, CatField::points_exp), 700); }, 0, false, "menu_bt",
                  "mem"},
        VisitCase{"wardrobe_hint",
                  [](Store& s) {
                    for (int outfit = 1; outfit <= 15; ++outfit) s.set(see_key(PartSlot::body, outfit), 1);
                  },
                  0, false, "gym_bt", "gym_frame"},
        VisitCase{"wardrobe_tip", [](Store& s) { set_tuto(s, 6, TutoState::shown); }, 0, false, "fitting_bt",
                  "fit_frame"},
        VisitCase{"gym_tip", [](Store& s) { set_tuto(s, 7, TutoState::shown); }, 0, false, "gym_bt", "gym_frame"},
        VisitCase{"last_tip", [](Store& s) { set_tuto(s, 8, TutoState::shown); }, 0, false, "fitting_bt",
                  "fit_frame"},
        VisitCase{"intro_tip", [](Store& s) { new_game(s); }, 545, false, "menu_bt", "mem"},
        VisitCase{"intro_preview", [](Store& s) { new_game(s); }, 545, true, "again_bt", "loc1"},
        VisitCase{"preview", [](Store&) {}, 0, true, "again_bt", "loc1"}),
    CaseName{});

TEST_F(MapTest, MapPlaysTrackSixAndLeavesItPlayingUnhooked) {
  finished_tutorial_save();
  open_map();
  const MusicTrack* dem = music_state().track(6);
  ASSERT_NE(dem, nullptr);
  EXPECT_TRUE(dem->playing());
  EXPECT_TRUE(dem->hook.hooked());
  tap(map()->clip("menu_bt"));
  run_until_screen_changes();
  EXPECT_TRUE(dem->playing());
  EXPECT_FALSE(dem->hook.hooked());
}

TEST_F(MapTest, SecondButtonDuringTheDoorIsIgnored) {
  finished_tutorial_save();
  open_map();
  tap(map()->clip("gym_bt"));
  run_frames(2);
  tap(map()->clip("fitting_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "gym_frame");
}

}  // namespace
}  // namespace mw::test
