#include "shell/fps_counter.h"

#include "platform/services/num.h"
#include "platform/services/services.h"

namespace mw {
namespace {
constexpr int first_sample_frame = 1;
constexpr int second_sample_frame = 40;
constexpr double frame_steps = second_sample_frame - first_sample_frame;
}  // namespace

FPS::FPS() : MovieClip("FPS") { registrations_.add_frame_handler(this, &FPS::fps_test); }

void FPS::fps_test() {
  if (!stage()) {
    registrations_.remove_frame_handler(this, &FPS::fps_test);
    return;
  }
  if (current_frame() == first_sample_frame) age = services().now_ms();
  if (current_frame() != second_sample_frame) return;
  age2 = services().now_ms();
  // The interval in whole milliseconds: the clocks advance by 1000/60 ms a frame, and the sum
  // of 39 such steps carries enough rounding to read 649.99 ms, which would show "fps 59".
  age4 = std::round(age2 - age);
  if (!(age4 > 0)) return;
  age3 = std::floor(frame_steps / (age4 / 1000));
  text_field("da")->set_text("fps " + num_to_text(age3));
}

}  // namespace mw
