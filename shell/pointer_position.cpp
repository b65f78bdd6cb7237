/*
 * Keeps one pointer position for the whole program. Stage events overwrite it, and callers read it
 * by reference, so they see later moves too. It is 0, 0 until the first event.
 */
#include "shell/pointer_position.h"

#include "platform/runtime.h"
#include "platform/stage.h"

namespace mw {
namespace {
PointerPosition& position() {
  static PointerPosition p;
  return p;
}

void remember(Event& e) { position() = {e.stage_x, e.stage_y}; }
}  // namespace

void track_pointer_position() {
  Stage& stage = runtime::stage();
  for (const char* type : {event::mouse_down, event::mouse_up, event::mouse_move}) stage.add_event_callback(type, remember);
}

const PointerPosition& pointer_position() { return position(); }

}  // namespace mw
