#pragma once
// The gym on the generated game pack: the main timeline shows "gym_frame" over a memory save
// store whose flushed state the test can read, with a seeded random source and device-less
// audio. Points of the pack's layout: the cats' home areas, the spot and the three zones.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "squad/gym.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

struct Point {
  double x, y;
};
// Inside telo_<n>: n = 1..4 the homes, 5 the training spot.
Point home_area(int n);
// Inside zona_<z>: 1 attack, 2 hp, 3 speed.
Point zone_area(int z);
// A point over no hit area of the gym.
inline constexpr Point nowhere = {380, 200};

class GymTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game whose tutorial chain is finished, so the gym opens without a tip.
  void finished_tutorial_save();
  void open_gym();

  Ref<Gym> gym() const;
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

  Ref<MovieClip> main;

 private:
  std::shared_ptr<std::map<std::string, double>> disk_ = std::make_shared<std::map<std::string, double>>();
  std::unique_ptr<Store> save_;
  std::unique_ptr<NullAudio> audio_;
  TraceCapture trace_;
};

}  // namespace mw::test
