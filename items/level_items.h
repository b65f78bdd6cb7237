#pragma once
// What each level holds for the world map and the result panel (one-time chests, the
// outfits of its fixed foxes, its collectable total), and the recording of a part that a
// fox dropped and the squad picked up.
#include "items/outfits.h"
#include "platform/services/store.h"

namespace mw::items {

// The number of one-time chests of level 1..20 (`chest_level_<L>`); 0 for any other value.
int got_chest_on_level(double level);
// The number of fixed foxes of level 1..20, the size of its outfit list; 0 otherwise.
int got_enemy_on_level(double level);
// The outfit at index i (from 0) of level 1..20's outfit list; 0 outside the list.
int got_costumes_on_level(double level, double index);
// What the world map counts as collectable on level 1..20: every part that exists among the
// outfits of its fixed foxes, plus its one-time chests; 0 for any other value.
int level_collect_total(double level);

// The level that pickups of a run are credited to: the level played; in the final boss run,
// which starts inside level 20's scenes, level 20; none (0) in the other boss runs, whose
// arenas hold nothing to pick up.
int credited_level(int location, bool boss_mode);

// Records the pickup of a part of outfit 1..200. The first time the part is owned
// (`<part>_<id>` is 0; an absent key is not 0) it becomes owned and new (`see_<part>_<id>` 1) and level 1..20
// gets one more `level_collect_<L>` (another level value credits none); every pickup adds one to
// `collect_<part>_<id>`. Then the store is flushed. An id outside 1..200 records nothing.
void add_wear(Store& sav, Part part, double id, int level);
void add_wear_head(Store& sav, double id, int level);
void add_wear_body(Store& sav, double id, int level);
void add_wear_hand(Store& sav, double id, int level);

}  // namespace mw::items
