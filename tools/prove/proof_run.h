#pragma once
// One attempt of a level proof: the real game, headless and in this process, on a copy of the
// proof save, with the UP key pressed at the given ticks; it ends at the goal or where the run
// fails (a fall, a defeat, the squad standing still, no goal in time).
#include <string>
#include <utility>
#include <vector>

namespace mw::proof {

struct ProofSetup {
  int level = 1;
  std::string levels_dir;  // empty: the level files beside the pack
  std::string save_dir;    // the proof save, copied for every attempt
  std::string work_dir;    // a folder of the search's own
};

// Makes the proof save in an empty folder; false with the reason.
bool make_proof_save(const std::string& dir, std::string& error);

// Jumps are ticks counted from the script step that sees the run handlers start (`run` op=go).
using Jumps = std::vector<long long>;

// A trace line of an attempt that a script can wait for: a battle's end, a turn, a teleport's
// arrival, a key taken. Jumps timed from the last one before them stay right when what came
// before takes a little more or less time.
struct Anchor {
  long long offset = 0;  // the tick it was traced, counted as the jumps are
  std::string wait;      // the wait-trace arguments, "battle op=end"
};

// The input script of a level run: wait for the level screen, the start tap, wait for the run
// handlers, the jumps (UP key down, and up a tick later), each timed from the step before or
// from the anchor before it, then wait for the goal line.
std::string proof_script(int level, const Jumps& jumps, const std::vector<Anchor>& anchors = {});

struct Attempt {
  enum class End { goal, fall, defeat, stopped, circling, out_of_time, broken };
  End end = End::broken;
  // The cells the leader stood on: how much of the level the attempt opened up. Running in
  // circles or being pushed back adds nothing.
  double progress = 0;
  long long end_offset = 0;         // the tick it ended, counted as the jumps are
  long long new_ground_offset = 0;  // the last tick it stood on a cell for the first time
  // chances[t]: a jump key at tick t (counted as the jumps are) would start a jump.
  std::vector<bool> chances;
  std::vector<std::pair<long long, long long>> stood;  // the cells (column, row) stood on, sorted
  std::vector<Anchor> anchors;
  std::string where;     // "scene 2, column 14, row 3" (where it ended, or its last new ground)
  std::string furthest;  // the cell furthest along the level it stood on
  std::string what;   // the last element that acted on the squad, when one did
  std::string error;  // End::broken: why the run did not start
};

// Plays a script (one of proof_script's) on a fresh copy of the proof save.
Attempt play(const ProofSetup& setup, const std::string& script);

// One line for a designer: where the attempt ended and what stopped it.
std::string describe(const Attempt& attempt);

}  // namespace mw::proof
