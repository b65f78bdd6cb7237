#pragma once
// The world map on a small in-memory pack: the main timeline with the map's frame and its exits,
// the map with 20 level icons, 4 boss icons and 46 decor objects, the tips and the two previews.
// A memory save store, a seeded random source and device-less audio.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "shell/map/map.h"
#include "tests/support/screen_services.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

// Where the pack puts the map's clips (map coordinates of their top-left corner). Every icon and
// decor box is 40 x 40; nothing else on the map has a box, so a press elsewhere reaches the stage.
double level_icon_x(int level);
inline constexpr double level_icon_y = 100;
double boss_icon_x(int boss);
inline constexpr double boss_icon_y = 200;
inline constexpr double decor_y = 300;  // decor n is at x = 50 n; decor 1 lies on level icon 1

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A save in which the tutorial chain is done: the map opens without intro, tip or hint.
  void finished_tutorial_save();
  // The save that the menu writes for a new game.
  void new_game_save();
  // Builds the main timeline and shows the map.
  void open_map();

  Ref<Map> map() const;
  Ref<MovieClip> maps_cl() const { return map()->clip("maps_cl"); }
  Ref<MovieClip> icon(int level) const;
  // The one clip in the map's panel layer (a tip, hint or preview), or empty.
  Ref<MovieClip> panel_child() const;
  std::string panel_symbol() const;

  void run_frames(int n = 1);
  // Runs frames until the main timeline leaves the map (at most 20).
  void run_until_screen_changes();
  std::string label() const;

  void tap_at(double x, double y);
  // A tap at the centre of the object's stage box.
  void tap(const Ref<DisplayObject>& target);
  // Press, move by (dx, dy), let one frame pass, release.
  void drag(double dx, double dy);

  Store& save() { return env_.save(); }
  std::vector<nlohmann::json> traced(const std::string& kind) const;
  int flushes() const { return static_cast<int>(traced("save").size()); }

  Ref<MovieClip> main;

 private:
  ScreenServices env_{2000};
};

}  // namespace mw::test
