#pragma once
// The bounds of the numbers the game counts with, as read from a store that a fault or a player
// may have damaged.
//
// Counts (tickets, experience, a stat's progress) and trained levels are whole numbers the
// screens turn into ints, add to and loop over, so a damaged value never reaches them as it
// stands: NaN or an infinity reads as 0, and the rest is clamped into the range below. A level
// stays one under the int range so that the level worked towards, one above it, is still an int.
// A level-up threshold divides, so one that is not above 0 reads as a new game's.
//
// A read never writes: the store keeps a damaged value until a screen that reads it flushes, and
// the screen stores the bounded values just before that flush (`store_bounded_numbers`). An
// absent key stays absent.
#include <string_view>

#include "platform/services/store.h"
#include "save/save_store.h"

namespace mw {

inline constexpr double max_save_count = 2147483647;          // the largest int
inline constexpr double max_save_level = max_save_count - 1;  // its level + 1 is still an int
inline constexpr double first_threshold = 25;                 // a new game's level-up threshold

// NaN and infinities give 0; the rest is clamped into 0 .. max_save_count.
double bounded_count(double v);
// NaN and infinities give 0; the rest is clamped into 0 .. max_save_level.
double bounded_level(double v);
// A threshold that is not finite or not above 0 gives first_threshold.
double bounded_threshold(double v);

// How one kind of stored number is read: the value it is used as.
using SaveBound = double (*)(double);

// The bounded value under the key; the fallback when it is absent.
double save_bounded_or(const Store& store, std::string_view key, SaveBound bound, double fallback);

// A number of a cat's trained stat, bounded by its kind: progress (`ex`) as a count, the
// threshold (`next`) as a threshold, the level (`upg`) as a level; the fallback when absent. The
// outfit bonuses are read as they are.
double save_stat_or(const Store& store, int k, CatStat stat, CatStatField field, double fallback);
// The experience pool of cat index k (0..3), bounded as a count; 0 when absent.
double save_pool(const Store& store, int k);

// Just before a screen that reads them flushes: each ticket count, experience pool and trained
// stat number that the store holds out of its bounds takes the value it is read as.
void store_bounded_numbers(Store& store);

}  // namespace mw
