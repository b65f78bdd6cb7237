#pragma once
// The game in a desktop window: a resizable window opened at most of the screen's free area
// with the stage's aspect, the stage scaled uniformly into it, and the frame loop run on real
// time (one tick every 1/60 s, the stage's own frame rate is applied by the loop). Closing the
// window ends run() after the tick in progress.
//
// Input reaches the stage through the main queue, so it is dispatched in phase 1 of the next
// tick in arrival order: the left mouse button and the first finger on a touch screen become
// pointer down, up and move in stage pixels; keys become key down and up with display-list
// key codes (auto-repeat sends further downs). Minimising the window or losing focus calls
// `on_deactivate`, restoring it or regaining focus calls `on_activate` (through the queue too,
// once per change). The mouse cursor is the system's hand while the pointer is over an object
// that asks for it (Stage::hand_cursor_at), the ordinary arrow elsewhere.
#include <functional>
#include <memory>
#include <string>

#include "platform/pack/asset_pack.h"
#include "platform/sdl/renderer.h"

namespace mw {

class FrameLoop;
class Stage;

struct WindowOptions {
  std::string title = "Mewrance";
  unsigned background = default_background;  // 0xRRGGBB, in the bars and behind the stage
  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  // Runs after every tick (screenshots, frame limits); may call request_quit().
  std::function<void()> after_tick;
};

class SdlWindow {
 public:
  // Opens the window; nullptr with a message when there is no display or no renderer.
  static std::unique_ptr<SdlWindow> open(Stage& stage, const AssetPack& pack, WindowOptions options,
                                         std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Ticks `loop` and renders until the window is closed or a quit is requested.
  void run(FrameLoop& loop);
  // Ends run() after the current tick. Safe from any thread.
  void request_quit();

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace mw
