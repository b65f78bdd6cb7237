/*
 * Reads scripted input and plays it on the stage tick by tick. read_script_file loads the text up
 * to a size limit, and parse_script turns it into steps, checking numbers and limits up front so
 * that the runner can convert them again without testing the result. on_tick runs the steps that
 * are due, in order, and stays on a wait until it is met or runs out. Between ticks, observe notes
 * whether a trace line met the current wait-trace step, and the next on_tick acts on it. Pointer
 * and key events go through the main queue, not straight to the stage.
 */
#include "app/script.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/display/stage.h"
#include "platform/services/log.h"
#include "platform/services/main_queue.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
// In ticks, for wait-screen and wait-trace steps that give no limit.
constexpr long long default_wait = 6000;

bool to_number(const std::string& s, double& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
// A time or wait limit: a whole number of ticks, 0 to max_script_ticks.
bool to_whole(const std::string& s, long long& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size() && out >= 0 && out <= max_script_ticks;
}

std::string at_line(int n) { return "script line " + std::to_string(n) + ": "; }

// Number of arguments each event takes (min, max).
const std::map<std::string, std::pair<std::size_t, std::size_t>>& arity() {
  // This also serves as the list of known events. A new one needs a row here and a branch in
  // run_step, which would otherwise count it as done without any effect.
  static const std::map<std::string, std::pair<std::size_t, std::size_t>> a = {
      {"tap", {2, 2}},      {"down", {2, 2}},       {"up", {2, 2}},       {"move", {2, 2}},     {"cancel", {0, 0}},
      {"key-down", {1, 1}}, {"key-up", {1, 1}},     {"deactivate", {0, 0}}, {"activate", {0, 0}},
      {"quit", {0, 0}},     {"tap-name", {1, 1}},   {"wait-screen", {1, 2}}, {"wait-trace", {1, 3}},
      {"screenshot", {1, 1}}};
  return a;
}

// A wait-trace step: the kind, the optional FIELD=VALUE, and the limit in ticks.
struct TraceWait {
  std::string kind, field, value;
  long long max = default_wait;
};

// Reads the arguments of a wait-trace step; the problem when they are not KIND [FIELD=VALUE] [MAX].
std::string read_trace_wait(const std::vector<std::string>& args, TraceWait& out) {
  out = TraceWait{};
  out.kind = args.at(0);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto eq = a.find('=');
    // Only the last argument can be the limit: "level n=3 500" waits 500 ticks for n to be 3,
    // while "level 500 n=3" is refused because 500 stands in the middle.
    const bool is_limit = i + 1 == args.size() && eq == std::string::npos;
    if (is_limit) {
      if (!to_whole(a, out.max)) return "bad wait limit '" + shortened(a) + "'";
    } else if (i == 1 && eq != std::string::npos && eq > 0) {
      // The first '=' splits, so the value may hold others, and an argument that begins with '='
      // has no field name and is refused.
      out.field = a.substr(0, eq);
      out.value = a.substr(eq + 1);
    } else {
      return "'" + shortened(a) + "' is neither FIELD=VALUE nor a wait limit";
    }
  }
  return {};
}

// Whether a trace field holds the value as a script writes it: text as it is, numbers by value,
// flags as true or false.
bool field_matches(const nlohmann::ordered_json& field, const std::string& value) {
  if (field.is_string()) return field.get<std::string>() == value;
  if (field.is_number()) {
    double d = 0;
    // Compared as doubles, so "3" and "3.0" both match a field holding 3.
    return to_number(value, d) && field.get<double>() == d;
  }
  return field.dump() == value;
}

bool line_matches(const nlohmann::ordered_json& line, const TraceWait& wait) {
  auto ev = line.find("ev");
  if (ev == line.end() || !ev->is_string() || ev->get<std::string>() != wait.kind) return false;
  if (wait.field.empty()) return true;
  auto field = line.find(wait.field);
  return field != line.end() && field_matches(*field, wait.value);
}

// First visible object that answers to the name (or dotted path), depth first in child order.
DisplayObject* find_visible(DisplayObject& o, const std::string& path) {
  // A hidden object ends the search of its whole branch, since its children do not show either,
  // whatever their own flag says.
  if (!o.visible()) return nullptr;
  auto dot = path.find('.');
  std::string head = path.substr(0, dot);
  if (o.name() == head) {
    if (dot == std::string::npos) return &o;
    if (auto* c = o.as_container()) {
      auto r = c->child(path.substr(dot + 1));
      bool shown = r && r->visible();
      // Climbs from the object found up to `o`, because a hidden container in between hides it
      // too. `o` itself was tested on entry.
      for (auto* p = r ? r->parent() : nullptr; shown && p && p != &o; p = p->parent()) shown = p->visible();
      if (shown) return r.get();
    }
  }
  // Reached also when the name matched but the rest of the path led to nothing shown. The full
  // path is then tried further down, and the caller goes on to the siblings, so a later object of
  // the same name can still answer.
  if (auto* c = o.as_container())
    for (auto& k : c->children())
      if (auto* hit = find_visible(*k, path)) return hit;
  return nullptr;
}
}  // namespace

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems and fail only at the first read, so
  // it is ruled out beforehand.
  if (std::filesystem::is_directory(path, ec)) {
    error = "the script " + path + " is a folder, not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  // Read in pieces and stop one byte past the limit: a device or pipe may never end.
  text.clear();
  char chunk[16 * 1024];
  // The short last piece puts the stream in a failed state, so the count of bytes decides and not
  // the stream: a file of 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
  while (text.size() <= max_script_bytes && in.read(chunk, sizeof chunk).gcount() > 0)
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (text.size() > max_script_bytes) {
    error = "the script " + path + " is longer than " + std::to_string(max_script_bytes) + " bytes";
    return false;
  }
  // The end of the file also leaves the stream failed; only bad() tells a real read error from it.
  if (in.bad()) {
    error = "cannot read the script " + path;
    return false;
  }
  return true;
}

std::optional<std::vector<ScriptStep>> parse_script(const std::string& text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  // The tick each step is written for, counting +N from the step before; waits aside, the
  // steps run at these ticks, so an absolute tick below the one before it is a slip.
  long long written = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    if (++n > max_script_lines) {
      error = "the script has more than " + std::to_string(max_script_lines) + " lines";
      return std::nullopt;
    }
    // A '#' cuts the line wherever it stands, so no argument can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string when;
    if (!(words >> when)) continue;
    ScriptStep s;
    s.line = n;
    s.relative = when[0] == '+';
    // A lone "+" leaves an empty text and fails here, as does "+-5" through the range test.
    if (!to_whole(s.relative ? when.substr(1) : when, s.when)) {
      error = at_line(n) + "bad time '" + shortened(when) + "' (a tick number or +N, at most " +
              std::to_string(max_script_ticks) + ")";
      return std::nullopt;
    }
    // After steps at 100 and +20 the written tick is 120, so a step at 110 is refused while
    // another at 120 is fine.
    if (!s.relative && s.when < written) {
      error = at_line(n) + "tick " + std::to_string(s.when) + " is before tick " + std::to_string(written) +
              " of the step before it";
      return std::nullopt;
    }
    written = s.relative ? written + s.when : s.when;
    if (!(words >> s.event)) {
      error = at_line(n) + "missing event";
      return std::nullopt;
    }
    for (std::string w; words >> w;) s.args.push_back(w);
    auto it = arity().find(s.event);
    if (it == arity().end()) {
      error = at_line(n) + "unknown event '" + shortened(s.event) + "'";
      return std::nullopt;
    }
    if (s.args.size() < it->second.first || s.args.size() > it->second.second) {
      error = at_line(n) + "wrong number of arguments for " + s.event;
      return std::nullopt;
    }
    bool numeric = s.event == "tap" || s.event == "down" || s.event == "up" || s.event == "move" ||
                   s.event == "key-down" || s.event == "key-up";
    for (auto& a : s.args) {
      double d = 0;
      // The number is only checked and then dropped: the step keeps its text, and run_step
      // converts it again.
      if (numeric && !to_number(a, d)) {
        error = at_line(n) + "'" + shortened(a) + "' is not a number";
        return std::nullopt;
      }
    }
    long long max = 0;
    if (s.event == "wait-screen" && s.args.size() == 2 && !to_whole(s.args[1], max)) {
      error = at_line(n) + "bad wait limit '" + shortened(s.args[1]) + "'";
      return std::nullopt;
    }
    if (TraceWait wait; s.event == "wait-trace") {
      if (std::string why = read_trace_wait(s.args, wait); !why.empty()) {
        error = at_line(n) + why;
        return std::nullopt;
      }
    }
    steps.push_back(std::move(s));
  }
  return steps;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, Hooks hooks) : steps_(std::move(steps)), hooks_(std::move(hooks)) {}

// Several steps can run in one tick, for instance a row of +0 steps, and an absolute tick that
// passed during a wait is run at once.
ScriptRunner::Status ScriptRunner::on_tick(long long tick) {
  while (status_ == Status::running && next_ < steps_.size()) {
    const ScriptStep& s = steps_[next_];
    long long due = s.relative ? last_step_tick_ + s.when : s.when;
    if (tick < due) break;
    if (!run_step(s, tick)) break;  // waiting, or failed
    // The tick the step really ended on, not the one it was written for: when a wait ends at 340,
    // a following +10 runs at 350.
    last_step_tick_ = tick;
    ++next_;
    // Cleared for each new step, so a line that met one wait cannot also satisfy the next.
    trace_seen_ = false;
  }
  if (status_ == Status::running && next_ >= steps_.size()) status_ = Status::done;
  return status_;
}

// Only the step now at the front is matched. A line traced before the previous step finished is
// lost to it, but one that comes after counts even when the wait is not due yet.
void ScriptRunner::observe(const nlohmann::ordered_json& line) {
  if (status_ != Status::running || next_ >= steps_.size() || trace_seen_) return;
  const ScriptStep& s = steps_[next_];
  if (s.event != "wait-trace") return;
  TraceWait wait;
  read_trace_wait(s.args, wait);
  trace_seen_ = line_matches(line, wait);
}

// True means the step is finished and the next may run. False keeps the runner on it, and status_
// then tells a wait from a failure or a quit.
bool ScriptRunner::run_step(const ScriptStep& s, long long tick) {
  Stage* stage = hooks_.stage;
  auto num = [&](std::size_t i) { double d = 0; to_number(s.args[i], d); return d; };
  auto fail = [&](std::string why) {
    error_ = at_line(s.line) + why;
    status_ = Status::failed;
    return false;
  };
  if (s.event == "wait-screen") {
    long long max = default_wait;
    if (s.args.size() == 2) to_whole(s.args[1], max);
    // A negative value means that no wait is running, so the limit counts from the first tick the
    // step is tried, and each wait that is met has to put it back to -1.
    if (wait_started_ < 0) wait_started_ = tick;
    if (hooks_.current_screen && hooks_.current_screen() == s.args[0]) {
      wait_started_ = -1;
      return true;
    }
    // The screen is looked at before the limit: a wait begun at 200 with a limit of 50 can still
    // succeed at 250 and fails only if the screen is not there then. A limit of 0 gets one look.
    if (tick - wait_started_ >= max)
      return fail("screen " + shortened(s.args[0]) + " did not show within " + std::to_string(max) + " frames");
    return false;
  }
  if (s.event == "wait-trace") {
    TraceWait wait;
    read_trace_wait(s.args, wait);
    if (wait_started_ < 0) wait_started_ = tick;
    if (trace_seen_) {
      trace_seen_ = false;
      wait_started_ = -1;
      return true;
    }
    if (tick - wait_started_ >= wait.max) {
      const std::string what =
          shortened(wait.kind + (wait.field.empty() ? std::string() : " " + wait.field + "=" + wait.value));
      return fail("no trace line " + what + " within " + std::to_string(wait.max) + " frames");
    }
    return false;
  }
  if (s.event == "quit") {
    // Returning false with the status at done ends the loop in on_tick, so steps after a quit are
    // never run.
    status_ = Status::done;
    return false;
  }
  if (s.event == "screenshot") {
    if (hooks_.screenshot) hooks_.screenshot(s.args[0]);
    return true;
  }
  if (s.event == "tap-name") {
    DisplayObject* target = stage ? find_visible(*stage, s.args[0]) : nullptr;
    auto b = target ? target->stage_bounds() : std::nullopt;
    // A missing stage and an object without bounds end with this message too.
    if (!b) return fail("no visible object named " + shortened(s.args[0]));
    // The middle of the bounds: x 100 and width 40 tap at 120.
    double x = b->x + b->w / 2, y = b->y + b->h / 2;
    // Press and release share one queue entry, so no other queued event comes between them. The
    // point is fixed now, before the queue runs, and the stage pointer is only borrowed, so the
    // stage must still exist when it does.
    main_queue().post([stage, x, y] { stage->pointer_down(x, y); stage->pointer_up(x, y); });
    return true;
  }
  double a = s.args.empty() ? 0 : num(0);
  double b = s.args.size() > 1 ? num(1) : 0;
  if (s.event == "tap") main_queue().post([stage, a, b] { stage->pointer_down(a, b); stage->pointer_up(a, b); });
  else if (s.event == "down") main_queue().post([stage, a, b] { stage->pointer_down(a, b); });
  else if (s.event == "up") main_queue().post([stage, a, b] { stage->pointer_up(a, b); });
  else if (s.event == "move") main_queue().post([stage, a, b] { stage->pointer_move(a, b); });
  else if (s.event == "cancel") main_queue().post([stage] { stage->pointer_cancel(); });
  else if (s.event == "key-down") main_queue().post([stage, a] { stage->key_down(to_int(a)); });
  else if (s.event == "key-up") main_queue().post([stage, a] { stage->key_up(to_int(a)); });
  else if (s.event == "activate" && hooks_.activate) main_queue().post(hooks_.activate);
  else if (s.event == "deactivate" && hooks_.deactivate) main_queue().post(hooks_.deactivate);
  // An activate or deactivate without a hook also ends here and counts as done.
  return true;
}

}  // namespace mw
