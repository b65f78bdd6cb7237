#pragma once
// Where the squad can get in a level as built: a search over the squad's own moves on the
// floors of the build. The squad runs on by itself; the only input is the jump, so from every
// place it stands it either runs on or jumps. It runs and flies with the run loop's numbers
// (4.5 px a frame; a jump rises 132.6 px in 17 frames and falls back with the same decay,
// caught by the first floor under it), turns back at turn-back zones, standing walls and
// closed doors (and, running left, at the start gate), opens a door with a key, pulls levers (which lower their drawbridge and, in
// levels 9 and 18, move a dead zone out of the way), takes keys, drowns in water and lands on
// the ground line anywhere else. Skills add teleport flights, walls broken through and keys
// from chained chests; magic floors and stones come with the build's own conditions.
#include <set>
#include <utility>

#include "level/content/level_build.h"

namespace mw::content {

struct Skills {
  bool teleport = false;  // um_teleport: the pads fly the squad to their partner
  bool wall = false;      // um_wall: walls fall instead of turning the squad
  bool key = false;       // um_key: chained chests open (and a key chest gives its key)
  bool jump = true;       // the player's jump (level 1's first run has none)
};

// A cell of the whole level: its column (1..17 in scene 1, 18 is scene 2's column 1, the
// lead-in lies at 0 and below) and a row.
struct LevelCell {
  int column = 0;
  int row = 0;
  auto operator<=>(const LevelCell&) const = default;
};

class Reach {
 public:
  // Searches every move of a squad with those skills through the build.
  Reach(const LevelBuild& build, const BuildInputs& inputs, const Skills& skills);

  // Whether the squad stands somewhere in that column on that floor row.
  bool stands_on(LevelCell floor_cell) const { return stood_.contains(floor_cell); }
  // Whether the leader gets past the finish gate (which ends the run at any height).
  bool passes_finish() const { return finished_; }
  // Whether the leader's body touches level 20's trigger zone of the final cut-scene.
  bool touches_trigger() const { return triggered_; }
  // The cell it stands on furthest along the level (the highest row among equals).
  LevelCell furthest() const { return furthest_; }

 private:
  std::set<LevelCell> stood_;
  LevelCell furthest_;
  bool finished_ = false;
  bool triggered_ = false;
};

// The column of a build's call's column c: scenes lie 17 columns apart.
int level_column_of(const BuiltCall& at, double c);
// "scene 3, column 5" of a level column (the lead-in is scene 0).
std::string scene_column_text(int level_column);

}  // namespace mw::content
