/*
 * Turns ticks into stage frames by saving up frame-rate credit.
 */
#include "platform/frame_loop.h"

#include <algorithm>

#include "platform/main_queue.h"
#include "platform/stage.h"
#include "platform/trace.h"

namespace mw {

bool FrameLoop::tick() {
  ++ticks_;
  trace::set_frame(ticks_);
  main_queue().drain();
  if (on_tick) on_tick();
  double rate = std::min(stage_.frame_rate(), kTickRate);
  // At half of kTickRate, every second tick runs a frame.
  credit_ += rate;
  if (credit_ < kTickRate) return false;
  credit_ -= kTickRate;
  stage_.run_frame();
  return true;
}

}  // namespace mw
