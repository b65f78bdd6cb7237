/*
 * Runs one screen change at a time behind the door clip. request records the target in Main and
 * starts the door, the screen polls at_change_frame, and change_screen performs the jump.
 */
#include "shell/door.h"

#include <string>

#include "platform/services/trace.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw::door {
namespace {
constexpr int door_start_frame = 2;

Ref<MovieClip> door_clip() { return Main::timeline()->clip("door_cl"); }
}  // namespace

bool request(std::string_view target, Jump how) {
  Main* main = Main::instance();
  if (!main) return false;
  const Main::DoorTransition& running = main->door_transition();
  if (!running.target.empty() && running.target != target) return false;
  // A repeated request for the same target keeps the first one's rebuild choice.
  if (running.target.empty()) main->set_door_transition({std::string(target), how == Jump::rebuild});
  Ref<MovieClip> door = door_clip();
  // The leaving screen's input stays live while the door closes over it.
  door->set_mouse_enabled(false);
  door->set_mouse_children(false);
  door->goto_and_play(door_start_frame);
  return true;
}

bool at_change_frame() { return door_clip()->current_frame() == Main::door_frame; }

void change_screen() {
  Main* main = Main::instance();
  if (!main || main->door_transition().target.empty()) return;
  trace::emit("door", {{"frame", door_clip()->current_frame()}});
  // Copied because the next line clears the original. Clearing before show lets a screen built
  // during the jump request another target without being refused.
  const Main::DoorTransition transition = main->door_transition();
  main->set_door_transition({});
  if (transition.rebuild) main->show(screen_label::rebuild);
  main->show(transition.target);
}

}  // namespace mw::door
