#pragma once
// Events of the display list: pointer, key, lifecycle and named stage events.
#include <string>

namespace mw {

class DisplayObject;

namespace event {
inline constexpr const char* click = "click";
inline constexpr const char* mouse_down = "mouseDown";
inline constexpr const char* mouse_up = "mouseUp";
inline constexpr const char* mouse_move = "mouseMove";
// A press ended without a release the stage saw: released outside the window, the touch
// cancelled by the system, the app sent to the background while held. No click follows.
inline constexpr const char* pointer_cancel = "pointerCancel";
inline constexpr const char* key_down = "keyDown";
inline constexpr const char* key_up = "keyUp";
inline constexpr const char* added_to_stage = "addedToStage";
inline constexpr const char* activate = "activate";
inline constexpr const char* deactivate = "deactivate";
}  // namespace event

struct Event {
  std::string type;
  DisplayObject* target = nullptr;          // where the event began
  DisplayObject* current_target = nullptr;  // whose listeners run now
  double stage_x = 0, stage_y = 0;          // pointer events
  int key_code = 0;                         // key events
  bool bubbles = false;
  bool propagation_stopped = false;

  explicit Event(std::string t, bool bubbling = false) : type(std::move(t)), bubbles(bubbling) {}
  void stop_propagation() { propagation_stopped = true; }
};

}  // namespace mw
