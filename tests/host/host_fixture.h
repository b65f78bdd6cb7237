#pragma once
// A host on a fake clock: a stage of its own, stores in memory, the stand-in networks, the
// trace captured, and a driver that runs the main queue and the scheduler until both are idle.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ad_mgr.h"
#include "host/ad_network.h"
#include "host/os_flags.h"
#include "host/scheduler.h"
#include "host/video_ads.h"
#include "platform/display/stage.h"
#include "platform/services/log.h"
#include "platform/services/main_queue.h"
#include "platform/services/store.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() {
    set_log_quiet(true);
    trace.start();
  }
  ~HostFixture() override {
    settle();
    set_log_quiet(false);
  }

  // Runs everything due now, and what that posts, until nothing is left (bounded).
  void settle() {
    for (int turn = 0; turn < 1000; ++turn) {
      scheduler.poll();
      if (main_queue().empty()) return;
      main_queue().drain();
    }
    FAIL() << "the main queue never ran dry";
  }
  // Moves the fake clock on and runs what became due.
  void advance(double ms) {
    now += ms;
    settle();
  }

  // The stand-in networks, answering as given (both ready unless a test says otherwise).
  void stand_ins(host::StandInSettings adverts, host::StandInSettings videos) {
    network = std::make_unique<host::AdNetwork>(scheduler, adverts);
    video = std::make_unique<host::VideoAds>(scheduler, videos);
  }
  void make_manager(host::OsFlags os, const nlohmann::json* document) {
    if (!network) stand_ins({}, {});
    manager = std::make_unique<host::AdMgr>(
        host::AdEnvironment{*stage, game_project, [this] { return now; }, os, 1280, *network, *video, scheduler, {}},
        document);
  }

  // The texts of the log lines traced so far that start with `prefix`.
  std::vector<std::string> logs(const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (const auto& l : trace.of_kind("log")) {
      const std::string text = l.value("text", "");
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    }
    return out;
  }
  // "op kind" of every advert line, in order.
  std::vector<std::string> ad_ops() const {
    std::vector<std::string> out;
    for (const auto& l : trace.of_kind("ad")) out.push_back(l.value("op", "") + " " + l.value("kind", ""));
    return out;
  }

  double now = 1'700'000'000'000.0;
  TraceCapture trace;
  Ref<Stage> stage = make<Stage>();
  Store game_project{"gameProject", make_memory_store_backend()};
  Store sound_mgr{"soundMgr", make_memory_store_backend()};
  host::Scheduler scheduler{[this] { return now; }};
  const host::StandInSettings stand_in{};  // the defaults, for their delays
  const host::StandInSettings silent{host::StandInAnswer::silent};
  std::unique_ptr<host::AdNetwork> network;
  std::unique_ptr<host::VideoAds> video;
  std::unique_ptr<host::AdMgr> manager;
};

inline const host::OsFlags android{true, false};
inline const host::OsFlags ios{false, true};
inline const host::OsFlags desktop{false, false};

}  // namespace mw::test
