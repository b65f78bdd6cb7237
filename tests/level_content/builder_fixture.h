#pragma once
// A level screen on the game's own asset pack, built with no level files installed, so that
// tests call the element builders on it one by one: a new game's save in memory, a seeded
// random source, device-less audio and a trace capture. Builders place into the slot and scene
// list the test chooses (scene 1, slot code 0, world theme 1 unless set). A screen opened again
// keeps the run direction and theme its build left, so that it can also be played.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/content/level_library.h"
#include "level/game.h"
#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "tests/support/screen_services.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Game& g() { return *game_; }
  Store& save() { return env_.save(); }
  // Builds a new level screen for `level` from the files given (none: an empty level), leaving
  // the screen before it through its exit routine.
  void open(int level, content::LevelLibrary levels = {});
  // The level library of one level file's text.
  static content::LevelLibrary library(const std::string& text);
  // The game's own level files.
  static content::LevelLibrary game_levels();
  // Places into scene n's slot and list.
  void in_scene(int n);

  // Puts the built screen on the stage, starts the run with a key and plays until the result
  // table opens or `max_frames` have passed, checking the run's invariants on every frame.
  void play_to_result_table(int max_frames);

  // The clips that the scene list `list` holds beyond those it held when the test began.
  std::vector<Ref<MovieClip>> built(int list = 1) const;
  std::string symbol_of(const Ref<MovieClip>& clip) const;
  TraceLines traced(const std::string& kind) const { return env_.trace().of_kind(kind); }

 private:
  ScreenServices env_{2000};
  Ref<Game> game_;
  std::array<std::size_t, 16> listed_at_start_{};
};

// The clips of `list` whose symbol is `symbol`, in order.
std::vector<Ref<MovieClip>> of_symbol(const std::vector<Ref<MovieClip>>& list, const std::string& symbol);

}  // namespace mw::test
