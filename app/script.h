#pragma once
// Scripted input for headless runs: one step a line, "<when> <event> <args>", where <when> is a
// tick number or +N (N ticks after the previous step ran). '#' starts a comment.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Stage;

struct ScriptStep {
  int line = 0;
  bool relative = false;
  long long when = 0;
  std::string event;
  std::vector<std::string> args;
};

// Limits of a script: its size, its lines, and every time and wait (in ticks, about 190 days),
// so that a script from an endless source is refused and no sum of times can overflow.
inline constexpr std::size_t max_script_bytes = 1 << 20;
inline constexpr int max_script_lines = 50000;
inline constexpr long long max_script_ticks = 1'000'000'000;

// Reads a script file (at most max_script_bytes); false with the reason, naming the file.
bool read_script_file(const std::string& path, std::string& text, std::string& error);

// Parses a whole script; on error returns nullopt and a message naming the line.
std::optional<std::vector<ScriptStep>> parse_script(const std::string& text, std::string& error);

class ScriptRunner {
 public:
  enum class Status { running, done, failed };
  struct Hooks {
    Stage* stage = nullptr;
    std::function<std::string()> current_screen;  // label the main timeline shows
    std::function<void()> activate, deactivate;
    // A picture of the stage once this tick's frame has run, into that file.
    std::function<void(const std::string& file)> screenshot;
  };

  ScriptRunner(std::vector<ScriptStep> steps, Hooks hooks);
  // Runs the steps due at this tick (before the tick's phase 1); input is queued for it.
  Status on_tick(long long tick);
  // Sees one trace line (the app forwards every line, traced to a file or not). A wait-trace
  // step is met by the first matching line traced after the step before it ran.
  void observe(const nlohmann::ordered_json& line);
  const std::string& error() const { return error_; }

 private:
  bool run_step(const ScriptStep& s, long long tick);
  std::vector<ScriptStep> steps_;
  Hooks hooks_;
  std::size_t next_ = 0;
  long long last_step_tick_ = 0;
  long long wait_started_ = -1;
  bool trace_seen_ = false;  // the pending wait-trace step's line has been traced
  Status status_ = Status::running;
  std::string error_;
};

}  // namespace mw
