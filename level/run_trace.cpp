/*
 * Turns events of a run into trace lines: each function fixes the event name, and those with
 * arguments pass them on as named fields to trace::emit. No state is kept, so a line depends only
 * on the call.
 */
#include "level/run_trace.h"

#include "platform/services/trace.h"

namespace mw::run_trace {

void run(std::string_view op, int level) { trace::emit("run", {{"op", op}, {"level", level}}); }

void pickup(std::string_view what, double id) { trace::emit("pickup", {{"what", what}, {"id", id}}); }

void tip(int n, std::string_view op) { trace::emit("tip", {{"n", n}, {"op", op}}); }

void squad(int index, double hp, double attack, double speed, double set, double superset) {
  trace::emit(
      "squad",
      {{"index", index}, {"hp", hp}, {"attack", attack}, {"speed", speed}, {"set", set}, {"superset", superset}});
}

void fall() { trace::emit("fall"); }

void turn(std::string_view dir) { trace::emit("turn", {{"dir", dir}}); }

void teleport(std::string_view op) { trace::emit("teleport", {{"op", op}}); }

void pause(std::string_view op) { trace::emit("pause", {{"op", op}}); }

void camera(std::string_view dir) { trace::emit("camera", {{"dir", dir}}); }

// The index goes out under the field name id, as in pickup, not under index as in squad.
void element(std::string_view what, int index) { trace::emit("element", {{"what", what}, {"id", index}}); }

}  // namespace mw::run_trace
