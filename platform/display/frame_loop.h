#pragma once
// The loop ticks every 1/60 s (virtual time headless, real time in a window). Each tick
// delivers queued input and service completions (phase 1); the stage runs a frame on the
// ticks its rate makes due: 60 every tick, 40 two in three, 20 one in three, 0 none.
#include <functional>

namespace mw {

class Stage;

class FrameLoop {
 public:
  static constexpr double tick_rate = 60;

  explicit FrameLoop(Stage& stage) : stage_(stage) {}

  // Runs one tick; returns true when the stage ran a frame in it.
  bool tick();
  long long ticks() const { return ticks_; }

  // Called once per tick after phase 1 (services that count time, like the null audio clock).
  std::function<void()> on_tick;

 private:
  Stage& stage_;
  long long ticks_ = 0;
  double credit_ = 0;
};

}  // namespace mw
