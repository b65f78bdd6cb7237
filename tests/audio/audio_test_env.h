#pragma once
// The game's audio on the null backend, run frame by frame the way the loop runs it: the
// audio clock moves, pass notices are delivered, then the per-frame handlers run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "audio/music_state.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/null/audio_null.h"
#include "platform/services/main_queue.h"
#include "platform/services/services.h"
#include "tests/support/case_name.h"
#include "tests/support/trace_capture.h"

namespace mw {

using test::CaseName;

class AudioTest : public ::testing::Test {
 protected:
  static constexpr double default_length_ms = 1000;  // 60 frames a pass

  void SetUp() override {
    main_queue().drain();
    reset_music_state();
    services().audio = &audio;
    trace_lines.start();
  }

  void TearDown() override {
    runtime::reset();
    reset_music_state();
    trace_lines.stop();
    services().audio = nullptr;
    main_queue().drain();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      audio.tick();
      main_queue().drain();
      frame_handlers().run_frame();
    }
  }

  // The trace events of one kind, as "op track" ("start 6") for music and "id" for sounds.
  std::vector<std::string> traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : trace_lines.of_kind(kind)) {
      if (kind == "music")
        out.push_back(line["op"].get<std::string>() + " " + std::to_string(line["track"].get<int>()));
      else
        out.push_back(std::to_string(line["id"].get<int>()));
    }
    return out;
  }

  int can(int track) const { return music_state().track(track)->can; }
  int load_zvuk(int track) const { return music_state().track(track)->load_zvuk; }

  std::map<std::string, double, std::less<>> lengths_ms;  // per class; default_length_ms otherwise
  std::vector<std::string> requested;                    // every class the game asked for
  test::TraceCapture trace_lines;                        // what the case traced

  NullAudio audio{[this](std::string_view sound_class) -> const SoundInfo* {
    requested.emplace_back(sound_class);
    auto it = lengths_ms.find(sound_class);
    info = SoundInfo{std::string(sound_class) + ".wav", it == lengths_ms.end() ? default_length_ms : it->second};
    return &info;
  }};

 private:
  SoundInfo info;
};

}  // namespace mw
