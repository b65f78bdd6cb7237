#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/display/frame_loop.h"
#include "platform/display/stage.h"

namespace mw {
namespace {

// The window on SDL's dummy video driver: no display needed, nothing appears.
TEST(SdlWindow, RunsTheLoopOnRealTimeUntilQuitIsRequested) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto stage = make<Stage>();
  stage->set_size(64, 48);
  AssetPack pack;
  FrameLoop loop(*stage);
  std::unique_ptr<SdlWindow> window;
  int ticks = 0;
  WindowOptions options;
  options.after_tick = [&] {
    if (++ticks == 12) window->request_quit();
  };
  std::string error;
  window = SdlWindow::open(*stage, pack, options, error);
  ASSERT_TRUE(window) << error;
  auto start = std::chrono::steady_clock::now();
  window->run(loop);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ticks, 12);
  EXPECT_EQ(loop.ticks(), 12);
  // Twelve ticks at 60 a second take a fifth of a second (the first one runs at once).
  EXPECT_GT(seconds, 0.15);
  EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace mw
