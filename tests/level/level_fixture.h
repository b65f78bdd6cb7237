#pragma once
// The level screen on a small in-memory pack: the main timeline with "loc1" and its exits, the
// level screen with its layers and controls, the cat figure with probes at the feet and sides,
// the panels, tips and effects, and level elements with simple boxes that tests place by code
// after the screen has been built. A memory save store, a seeded random source, device-less
// audio and a trace capture. Every frame run through the fixture checks the run's invariants.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/game.h"
#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "tests/support/screen_services.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game's save with the first run's tutorial done (tuto5 and tuto6 at 2).
  void played_save();
  // Builds the main timeline and shows "loc1" for level `level`, entered from the map or by a
  // retry, with the run track alternation at `music_next`.
  void open_level(int level = 1, bool from_map = true, double music_next = 1);
  // The start: a key release, then the 76 frames of the start walk.
  void start_run();
  // Runs frames, checking the run's invariants after each.
  void run_frames(int n = 1);

  Game& game() const;
  Ref<Game> game_ref() const;
  Ref<MovieClip> cat(int k) const { return game().arr_cat_skin[static_cast<std::size_t>(k)]; }
  Ref<MovieClip> zone(const char* name) const { return game().clip(name); }

  // Level elements, placed as the builders place them (world layer and scene list 1).
  Ref<MovieClip> add_element(const char* symbol, double x, double y);
  Ref<MovieClip> add_floor(double x, double y);
  Ref<MovieClip> add_dead_zone(double x, double y);
  Ref<MovieClip> add_wall(double x, double y);
  Ref<MovieClip> add_door(double x, double y);
  Ref<MovieClip> add_chest(double x, double y, int type, int id, int status);
  Ref<MovieClip> add_trap(double x, double y);
  Ref<MovieClip> add_pad(double x, double y, int to_partner);
  Ref<MovieClip> add_fish(double x, double y, int type, int score);
  Ref<MovieClip> add_finish(double x, double y);

  void tap_at(double x, double y);
  void press_key(int code);

  Store& save() { return env_.save(); }
  TraceLines traced(const std::string& kind) const { return env_.trace().of_kind(kind); }

  Ref<MovieClip> main;

 private:
  ScreenServices env_{2000};
};

}  // namespace mw::test
