// The map intro of a new game's first visit: its timing, its pan onto level 1, and the screen
// it leaves behind.
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "platform/display/frame_handlers.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

class MapIntroTest : public MapTest {
 protected:
  // The base SetUp must run first, because it installs the services that hold the save. This save
  // leaves step 1 unmarked, so the map opens with its intro.
  void SetUp() override {
    MapTest::SetUp();
    new_game_save();
  }
  // Counts from the start of the test, so the expected numbers are running totals.
  int submarine_sounds() const {
    int n = 0;
    for (const auto& line : traced("sound")) n += line["id"] == 53 ? 1 : 0;
    return n;
  }
};

TEST_F(MapIntroTest, PanReachesItsCheckpointsOnTheirFrames) {
  open_map();
  struct Checkpoint {
    int frame;
    double x, y;
  };
  // Frames in the table are absolute, and run_frames gets the distance from the last one: from 283
  // to 284 it runs one frame, in which x moves by 8. From 284 to 313 both axes gain 29 * 8 = 232,
  // and from 313 to 382 y alone gains 69 * 8 = 552.
  int at = 0;
  for (const Checkpoint& c :
       {Checkpoint{0, -1140, -811}, Checkpoint{283, 68, -811}, Checkpoint{284, 76, -811}, Checkpoint{313, 308, -579},
        Checkpoint{382, 308, -27}, Checkpoint{422, -12, 5}, Checkpoint{423, -20, 5}, Checkpoint{545, -20, 5}}) {
    run_frames(c.frame - at);
    at = c.frame;
    EXPECT_EQ(maps_cl()->x(), c.x) << "frame " << c.frame;
    EXPECT_EQ(maps_cl()->y(), c.y) << "frame " << c.frame;
  }
  // The end of the intro is traced once, with the position where the pan came to rest.
  const auto ends = traced("map");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["op"], "intro_end");
  EXPECT_EQ(ends[0]["x"], -20);
  EXPECT_EQ(ends[0]["y"], 5);
}

TEST_F(MapIntroTest, SubmarineSurfacesOnFrame61AndMovesOnOnFrame484) {
  open_map();
  struct Step {
    int frame, sounds;
    bool playing;
  };
  int at = 0;
  // The pairs 60/61 and 483/484 pin each start to its exact frame. At 483 the clip has already
  // come to rest at one of its own stops.
  for (const Step& s : {Step{60, 0, false}, Step{61, 1, true}, Step{483, 1, false}, Step{484, 2, true}}) {
    run_frames(s.frame - at);
    at = s.frame;
    EXPECT_EQ(submarine_sounds(), s.sounds) << "frame " << s.frame;
    EXPECT_EQ(maps_cl()->clip("submarine_cl")->is_playing(), s.playing) << "frame " << s.frame;
  }
}

TEST_F(MapIntroTest, StartMarksTheIntroShownAndOpensLevelOne) {
  // Closing level 1 first proves that the intro itself opens it. Both changes to the save go out
  // in a single flush.
  save().set(level_key(1), 0);
  const int before = flushes();
  open_map();
  EXPECT_TRUE(tuto_is(save(), 1, TutoState::shown));
  EXPECT_TRUE(save_equals(save(), level_key(1), 1));
  EXPECT_EQ(flushes(), before + 1);
  for (const char* hidden : {"frame_bt", "gym_bt", "fitting_bt"})
    EXPECT_FALSE(map()->clip(hidden)->visible()) << hidden;
  EXPECT_FALSE(icon(1)->visible());
  run_frames(545);
  EXPECT_TRUE(icon(1)->visible());
  EXPECT_EQ(icon(1)->text_field("n_tx")->text(), "1");
}

TEST_F(MapIntroTest, TapsDoNothingUntilTheTipPointsAtLevelOne) {
  open_map();
  // One frame before the tip appears, the icon and the menu must still ignore taps; the next frame
  // brings the tip.
  run_frames(544);
  tap(icon(1));
  tap(map()->clip("menu_bt"));
  EXPECT_FALSE(map()->preview_ex);
  EXPECT_EQ(panel_child(), nullptr);
  run_frames();
  EXPECT_EQ(panel_symbol(), "tuto1_vaz");
  EXPECT_EQ(icon(1)->text_field("score_tx")->text(), "0%");
}

TEST_F(MapIntroTest, FirstTapOnLevelOneSavesTheIntroEndAndOpensThePreview) {
  open_map();
  run_frames(545);
  tap(icon(1));
  EXPECT_EQ(save().get(map_pos_x_key), -20);
  EXPECT_EQ(save().get(map_pos_y_key), 5);
  EXPECT_TRUE(map()->preview_ex);
  // The preview opens on the tap itself, but the intro's handler hands over to the normal one on
  // the next frame, which also clears the tip from the panel.
  run_frames();
  EXPECT_FALSE(has_frame_handler(map().get(), &Map::tuto1_f));
  EXPECT_TRUE(has_frame_handler(map().get(), &Map::engine_f));
  EXPECT_EQ(panel_symbol(), "preview_level_table_vaz");
}

TEST_F(MapIntroTest, WardrobeAndGymStayShutForTheWholeVisitWhileTheMenuOpensAfterTheTip) {
  open_map();
  run_frames(545);
  tap(icon(1));
  run_frames();
  tap(panel_child()->clip("close_bt"));
  for (const char* button : {"fitting_bt", "gym_bt"}) {
    // The intro hides these buttons. Showing them again proves that they are shut and not merely
    // out of sight.
    map()->clip(button)->set_visible(true);
    tap(map()->clip(button));
  }
  run_frames(10);
  EXPECT_EQ(label(), "map_frame");
  tap(map()->clip("menu_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
}

TEST_F(MapIntroTest, NoTipOrHintFollowsTheIntro) {
  open_map();
  EXPECT_EQ(panel_child(), nullptr);
}

}  // namespace
}  // namespace mw::test
