#pragma once
// The search for a level proof: greedy with backtracking over jump times. An attempt runs until
// it fails; a jump is then tried at the last ticks the squad could jump before the failure,
// latest first, and one that lets the squad stand somewhere new is kept and searched on from; when none does, the
// search goes back to an earlier jump and tries it earlier.
#include <functional>
#include <string>

#include "tools/prove/proof_run.h"

namespace mw::proof {

struct SearchLimits {
  int attempts = 3000;       // attempts in all
  long long look_back = 150; // ticks before a failure where a jump is tried
  long long stride = 2;      // ticks between two jump times tried near the trouble
};

struct SearchResult {
  bool found = false;
  Jumps jumps;         // the proof's jumps when found
  std::string script;  // the proof's script: the jumps timed from its anchors where that replays
  Attempt best;   // the attempt that got furthest (the proof's own when found)
  int attempts = 0;
};

using ProgressLine = std::function<void(const std::string& line)>;

SearchResult search_proof(const ProofSetup& setup, const SearchLimits& limits, const ProgressLine& progress);

}  // namespace mw::proof
