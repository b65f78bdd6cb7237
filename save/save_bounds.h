#pragma once
// The bounds of the numbers the game counts with, as read from a store that a fault or a player
// may have damaged.
//
// Counts (tickets, experience) and trained levels are whole numbers the screens turn into ints,
// add to and loop over, so a damaged value must never reach them as it stands: NaN or an
// infinity reads as 0, and the rest is clamped into the range below. A level stays one under the
// int range so that the level worked towards, one above it, is still an int.
//
// A read never writes: the store keeps a damaged value until the screen that read it flushes,
// and the screen stores the bounded value just before that flush (`store_bounded`). An absent key
// stays absent.
#include <string_view>

#include "platform/services/store.h"

namespace mw {

inline constexpr double max_save_count = 2147483647;       // the largest int
inline constexpr double max_save_level = max_save_count - 1;  // its level + 1 is still an int

// NaN and infinities give 0; the rest is clamped into 0 .. max_save_count.
double bounded_count(double v);
// NaN and infinities give 0; the rest is clamped into 0 .. max_save_level.
double bounded_level(double v);

// How one kind of stored number is read: the value it is used as.
using SaveBound = double (*)(double);

// The bounded value under the key; the fallback when it is absent.
double save_bounded_or(const Store& store, std::string_view key, SaveBound bound, double fallback);
// Stores the bounded value under a key that holds one out of its bounds. An absent key and a
// value within its bounds are left as they are.
void store_bounded(Store& store, std::string_view key, SaveBound bound);

}  // namespace mw
