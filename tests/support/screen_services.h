#pragma once
// The services a screen test runs on: null audio that answers every sound with one length, one
// memory save store served under every name, a clock standing at 0, and a captured trace.
// install() fills services() and starts the trace; uninstall() tears the runtime down and
// leaves services() empty for the next test.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/music_state.h"
#include "platform/display/ref.h"
#include "platform/display/runtime.h"
#include "platform/null/audio_null.h"
#include "platform/services/services.h"
#include "platform/services/store.h"
#include "save/save_store.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

class ScreenServices {
 public:
  explicit ScreenServices(double sound_ms) : any_sound_{"", sound_ms} {}

  void install(std::function<double()> random) {
    audio_ = std::make_unique<NullAudio>([this](std::string_view) { return &any_sound_; });
    save_ = std::make_unique<Store>(std::string(save_store_name), make_memory_store_backend());
    Services& s = services();
    s.audio = audio_.get();
    s.store = [this](const std::string&) -> Store& { return *save_; };
    s.now_ms = [] { return 0.0; };
    s.random = std::move(random);
    trace_.start();
    reset_miss_count();
  }

  // Call once the test has dropped its own references to the screen.
  void uninstall() {
    runtime::reset();
    reset_music_state();
    trace_.stop();
    services() = Services{};
  }

  Store& save() { return *save_; }
  NullAudio& audio() { return *audio_; }
  TraceCapture& trace() { return trace_; }
  const TraceCapture& trace() const { return trace_; }

 private:
  SoundInfo any_sound_;
  std::unique_ptr<NullAudio> audio_;
  std::unique_ptr<Store> save_;
  TraceCapture trace_;
};

}  // namespace mw::test
