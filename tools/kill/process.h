#pragma once
// Runs the game binary as a child process: to its end with its output captured, or on a
// terminal that makes its trace lines arrive one by one, killed with SIGKILL once its trace has
// reached a given tick.
#include <chrono>
#include <string>
#include <vector>

namespace mw::kill {

struct Finished {
  int exit_code = -1;  // -1: it did not exit normally (or could not be started)
  std::string out;
  std::string err;
};

Finished run_to_end(const std::vector<std::string>& argv);

struct KillRun {
  bool killed = false;        // false: the child ended on its own before the kill
  long long last_tick = -1;   // the "f" of the last trace line read before the kill
};

// Starts argv (which must ask for `--trace -`) with its standard output on a pseudo-terminal, so
// that the trace comes line by line, and sends SIGKILL `delay` after the first trace line of tick
// `target` or later. The child's standard error is dropped.
KillRun run_and_kill(const std::vector<std::string>& argv, long long target, std::chrono::microseconds delay);

}  // namespace mw::kill
