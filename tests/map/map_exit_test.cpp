// Leaving the map: each button's door leads to its screen, the music goes on unhooked, and
// nothing of the map stays registered.
#include <gtest/gtest.h>

#include "audio/music_state.h"
#include "map_fixture.h"
#include "platform/frame_handlers.h"
#include "platform/runtime.h"
#include "platform/stage.h"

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
