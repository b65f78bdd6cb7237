// The frame-rate counter under the game's clocks, moved frame by frame by the test.
#include "shell/fps_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/frame_handlers.h"
#include "platform/display/frame_loop.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/clock.h"
#include "platform/services/services.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

class FpsCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services().now_ms = [this] { return clock.now_ms(); };
  }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
    services() = Services{};
  }

  // A counter whose timeline has `frames` frames, on the stage.
  Ref<FPS> counter(int frames) {
    AssetPack pack;
    Symbol& s = add_symbol(pack, "fps_clip", frames);
    s.class_name = "FPS";
    TextFieldDef da;
    da.instance_name = "da";
    da.text = "fps";
    s.texts.push_back(da);
    install(std::move(pack));
    runtime::register_class<FPS>("FPS");
    Ref<FPS> fps = ref_cast<FPS>(runtime::create_clip("FPS"));
    runtime::stage().add_child(fps);
    return fps;
  }

  // Runs frames, moving the clock by the steps in turn before each.
  void run(int frames, const std::vector<double>& steps) {
    for (int f = 0; f < frames; ++f) {
      clock.advance_ms(steps[static_cast<std::size_t>(f) % steps.size()]);
      runtime::stage().run_frame();
    }
  }

  Clock clock{1'700'000'000'000};
};

// The game's clocks at a steady 60 frames a second: whole milliseconds as a wall clock reads
// them, and the exact 1000/60 ms a frame of the window's real-time loop and of the headless
// loop, which advances the clock from its start date tick by tick.
const std::vector<double> whole_ms_60 = {17, 17, 16};
const std::vector<double> exact_60 = {1000.0 / FrameLoop::tick_rate};

TEST_F(FpsCounterTest, ShowsTheRateOfTheStepsBetweenItsFrames1And40) {
  struct Case {
    const char* name;
    double start_ms;  // the clock when the counter is built
    int frames;
    std::vector<double> steps;  // ms per frame, repeating
    std::string text;
  };
  const double wall = 1'766'836'800'000.25;  // a wall clock read with its fraction
  const double date = civil_to_ms(*parse_civil_time("2026-12-27T10:00:00"));  // a headless --date
  const Case cases[] = {
      {"steady 60 in whole ms", wall, 40, whole_ms_60, "fps 60"},
      {"steady 60 on the real clock", wall, 40, exact_60, "fps 60"},
      {"steady 60 on the headless clock", date, 40, exact_60, "fps 60"},
      {"steady 60 on the headless clock, later in the run", date + 123'456 * exact_60[0], 40, exact_60, "fps 60"},
      {"steady 30", wall, 40, {33, 33, 34}, "fps 30"},
      {"steady 30 on the headless clock", date, 40, {2 * exact_60[0]}, "fps 30"},
      {"a long timeline samples the same frames", wall, 60, exact_60, "fps 60"},
      {"a zero interval leaves the text", wall, 40, {0}, "fps"},
      {"a timeline under 40 frames never counts", wall, 39, exact_60, "fps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock = Clock(c.start_ms);
    Ref<FPS> fps = counter(c.frames);
    run(3 * c.frames, c.steps);
    EXPECT_EQ(fps->text_field("da")->text(), c.text);
    runtime::reset();
  }
}

TEST_F(FpsCounterTest, StopsCountingOffTheDisplay) {
  Ref<FPS> fps = counter(40);
  run(1, {17});
  EXPECT_TRUE(has_frame_handler(fps.get(), &FPS::fps_test));
  runtime::stage().remove_child(fps.get());
  run(1, {17});
  EXPECT_FALSE(has_frame_handler(fps.get(), &FPS::fps_test));
}

}  // namespace
}  // namespace mw::test
