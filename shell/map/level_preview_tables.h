#pragma once
// What the level preview lists beside the catalogue's items: the skill families each level
// calls for, and which one-time chest each slot of its chest row shows.
//
// A level calls for exactly the families whose elements its scenes hold: lock (1) for a chained
// chest, see (3) and see-empty (4) for the tiles, ground and blocks those skills change,
// teleport (5) for teleport pads and wall (8) for walls.
#include <span>

namespace mw {

// `arr_aby_level_<L>`: the skill family icons level 1..20 calls for, in display order; empty
// for any other level.
std::span<const int> arr_aby_level(int level);

// The frame of the preview's needed-ability row: the number of icons plus 1.
int got_aby_on_level(int level);
// The icon at index i (from 0) of the level's list; the empty icon outside the list.
int got_aby_on_level_arr(int level, int index);

// The chest id that slot 1..3 of level 1..20's chest row shows. Slot n shows chest n, except
// on the levels whose key chest carries an id within the slot count: there the slots skip it.
int chest_in_slot(int level, int slot);

}  // namespace mw
