/*
 * Drains the main queue every tick, then runs a stage frame once enough rate credit has built up.
 */
#include "platform/display/frame_loop.h"

#include <algorithm>

#include "platform/display/stage.h"
#include "platform/services/main_queue.h"
#include "platform/services/trace.h"

namespace mw {

bool FrameLoop::tick() {
  ++ticks_;
  trace::set_frame(ticks_);
  main_queue().drain();
  if (on_tick) on_tick();
  double rate = std::min(stage_.frame_rate(), tick_rate);
  credit_ += rate;
  if (credit_ < tick_rate) return false;
  // The remainder carries over: at rate 40, credit goes 40, 80 less 60, then 60 less 60.
  credit_ -= tick_rate;
  stage_.run_frame();
  return true;
}

}  // namespace mw
