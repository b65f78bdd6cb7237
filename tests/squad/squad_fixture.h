#pragma once
// The squad screens on the generated game pack: the main timeline shows a screen's frame over a
// memory save store whose flushed state the test can read, with a seeded random source and
// device-less audio.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

struct Point {
  double x, y;
};

// What one flush wrote: a value, or nothing for a removed key.
using Written = std::map<std::string, std::optional<double>>;

class SquadScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game whose tutorial chain is finished, so the screens open without a tip.
  void finished_tutorial_save();
  // The main timeline, on its first frame (its statics in their start state).
  void make_main();
  // A new main timeline on the screen's frame label.
  void open_screen(const char* label);

  void run_frames(int n = 1);
  void press(Point p);
  void release(Point p);
  void tap(Point p) {
    press(p);
    release(p);
  }
  void move(Point p);

  Store& save() { return *save_; }
  // What the last flush put on "disk".
  const std::map<std::string, double>& flushed() const { return *disk_; }
  std::vector<nlohmann::json> traced(const std::string& kind) const { return trace_.of_kind(kind); }
  int flushes() const { return static_cast<int>(traced("save").size()); }
  // The keys each flush that changed something wrote, in the order of the flushes.
  const std::vector<Written>& writes() const { return *writes_; }

  Ref<MovieClip> main;

 private:
  std::shared_ptr<std::map<std::string, double>> disk_ = std::make_shared<std::map<std::string, double>>();
  std::shared_ptr<std::vector<Written>> writes_ = std::make_shared<std::vector<Written>>();
  std::unique_ptr<Store> save_;
  std::unique_ptr<NullAudio> audio_;
  TraceCapture trace_;
};

}  // namespace mw::test
