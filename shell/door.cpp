#include "shell/door.h"

#include <string>

#include "platform/services/trace.h"
#include "shell/main_timeline.h"

namespace mw::door {
namespace {
constexpr int door_start_frame = 2;
constexpr std::string_view rebuild_label = "again";

Ref<MovieClip> door_clip() { return Main::timeline()->clip("door_cl"); }
}  // namespace

bool request(std::string_view target) {
  Main* main = Main::instance();
  if (!main) return false;
  if (!main->door_target().empty() && main->door_target() != target) return false;
  main->set_door_target(std::string(target));
  door_clip()->goto_and_play(door_start_frame);
  return true;
}

bool at_change_frame() { return door_clip()->current_frame() == Main::door_frame; }

void change_screen(std::string_view target, Jump how) {
  Main* main = Main::instance();
  if (!main) return;
  trace::emit("door", {{"frame", door_clip()->current_frame()}});
  main->set_door_target({});
  if (how == Jump::rebuild) main->show(rebuild_label);
  main->show(target);
}

}  // namespace mw::door
