#pragma once
// The trace lines of a level run (docs/trace-and-scripts.md): what a black-box test of a run
// needs to see, since tips, tables and effects carry no instance names.
#include <string_view>

namespace mw::run_trace {

// {op: "walk"|"go"|"finish"|"victory"|"defeat"|"boss_zone", level}
void run(std::string_view op, int level);
// {what: "fish"|"key"|"chest"|"ticket"|"part"|"gift", id}
void pickup(std::string_view what, double id);
// {n, op: "show"|"close"}
void tip(int n, std::string_view op);
// {index, hp, attack, speed, set, superset}
void squad(int index, double hp, double attack, double speed, double set, double superset);
// A pit fall starts.
void fall();
// {dir: "left"|"right"}: a turn-around starts.
void turn(std::string_view dir);
// {op: "start"|"arrive"}
void teleport(std::string_view op);
// {op: "open"|"close"}: the pause panel.
void pause(std::string_view op);
// {dir: "up"|"down"}: a camera step starts.
void camera(std::string_view dir);
// {what: "wall"|"door"|"trap"|"lever", id}: a level element acts on the squad.
void element(std::string_view what, int index);

}  // namespace mw::run_trace
