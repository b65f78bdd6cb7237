// The frame-rate counter under a clock that the test moves by whole milliseconds.
#include "shell/fps_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

class FpsCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services().now_ms = [this] { return now; };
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
      now += steps[static_cast<std::size_t>(f) % steps.size()];
      runtime::stage().run_frame();
    }
  }

  double now = 1'700'000'000'000;
};

TEST_F(FpsCounterTest, ShowsTheRateOfTheStepsBetweenItsFrames1And40) {
  struct Case {
    const char* name;
    int frames;
    std::vector<double> steps;  // ms per frame, repeating
    std::string text;
  };
  const Case cases[] = {
      {"steady 60", 40, {17, 17, 16}, "fps 60"},
      {"steady 30", 40, {33, 33, 34}, "fps 30"},
      {"a long timeline samples the same frames", 60, {17, 17, 16}, "fps 60"},
      {"a zero interval leaves the text", 40, {0}, "fps"},
      {"a timeline under 40 frames never counts", 39, {17, 17, 16}, "fps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
