#pragma once
// The stage: root of the display list, pointer/key dispatch and the per-frame phases.
#include <string>

#include "platform/display/container.h"

namespace mw {

class Stage : public Container {
 public:
  Stage();
  const Stage* as_stage() const override { return this; }

  double stage_width() const { return width_; }
  double stage_height() const { return height_; }
  void set_size(double w, double h) { width_ = w; height_ = h; }

  // 60 by default; 40, 20 and 0 (no frames at all, input still arrives) are used.
  double frame_rate() const { return frame_rate_; }
  void set_frame_rate(double fps);
  const std::string& quality() const { return quality_; }
  void set_quality(std::string q) { quality_ = std::move(q); }

  // Pointer input in stage pixels. The target is the topmost visible object under the point;
  // events bubble from it to the stage. A click follows an up only on the object that got
  // the down.
  void pointer_down(double x, double y);
  void pointer_up(double x, double y);
  void pointer_move(double x, double y);
  // A press that will see no release: "pointerCancel" at the last pointer position, on the
  // stage's listeners; the press is forgotten, so no click follows. Nothing when no press is held.
  void pointer_cancel();
  bool pointer_held() const { return static_cast<bool>(pressed_); }
  // Where the pointer was last seen (down, up or move), in stage pixels.
  double mouse_x() const { return mouse_x_; }
  double mouse_y() const { return mouse_y_; }
  // Keys go to the stage's listeners.
  void key_down(int code);
  void key_up(int code);
  // A named stage event ("Show_Inter"), dispatched at once to the stage's listeners.
  void dispatch_named(const std::string& name);

  // The object a pointer at (x, y) hits, or nullptr (the stage itself).
  DisplayObject* hit_target(double x, double y);
  // Whether a pointer at (x, y) asks for the hand cursor: the object it hits there is, or lies
  // in, a pointer-enabled container in button mode. A window shows the hand while this holds
  // where the mouse is.
  bool hand_cursor_at(double x, double y);

  // Phase 2 (advance every playing clip) and phase 3 (per-frame handlers) of one frame.
  void run_frame();

 private:
  void dispatch_pointer(const char* type, DisplayObject* target, double x, double y);
  double width_ = 765, height_ = 510;
  double frame_rate_ = 60;
  std::string quality_ = "high";
  Ref<DisplayObject> pressed_;
  double mouse_x_ = 0, mouse_y_ = 0;
};

}  // namespace mw
