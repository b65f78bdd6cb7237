#pragma once
// What must hold on every frame of a level run; whole-run tests check it after each frame.
#include <string>
#include <vector>

namespace mw {

class Game;

// One line per broken rule, empty when all hold: each record group's arrays have one length,
// the trail's length is next_action, no cat, fox or world clip has a NaN position, and no
// follower read the trail out of range.
std::vector<std::string> run_invariant_faults(const Game& game);

}  // namespace mw
