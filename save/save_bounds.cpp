/*
 * Brings numbers from the save store into the ranges the game counts with, either on the way to a
 * reader or in place in the store. Reads and the in-place pass take a stat field's rule from one
 * table, so a stat number is rewritten to the value its reader already gets. The pass does not
 * flush; that is left to its caller.
 */
#include "save/save_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "save/game_counts.h"

namespace mw {
namespace {
// The finite test is needed because NaN compares false with both ends and would pass through
// std::clamp. With top 2147483647, -3 gives 0, 1e12 gives 2147483647, and 2.5 stays 2.5, as
// nothing is rounded here.
double clamped(double v, double top) { return std::isfinite(v) ? std::clamp(v, 0.0, top) : 0; }
double as_stored(double v) { return v; }

constexpr std::array cat_stats{CatStat::attack, CatStat::hp, CatStat::speed};

struct StatBound {
  CatStatField field;
  SaveBound bound;
};
constexpr std::array<StatBound, 3> bounded_stat_fields{{{CatStatField::ex, bounded_count},
                                                        {CatStatField::next, bounded_threshold},
                                                        {CatStatField::upg, bounded_level}}};

// Fields without a row in the table, wear and wear_ar, fall through to as_stored, so even a NaN
// comes back unchanged.
SaveBound bound_of(CatStatField field) {
  for (const StatBound& s : bounded_stat_fields)
    if (s.field == field) return s.bound;
  return as_stored;
}

// Stores the bounded value under a key that holds one out of its bounds.
void store_bounded(Store& store, std::string_view key, SaveBound bound) {
  const auto stored = store.get(key);
  if (!stored) return;
  const double value = bound(*stored);
  // NaN equals nothing, so a NaN is always replaced.
  if (!(value == *stored)) store.set(key, value);
}
}  // namespace

double bounded_count(double v) { return clamped(v, max_save_count); }
double bounded_level(double v) { return clamped(v, max_save_level); }
double bounded_threshold(double v) { return std::isfinite(v) && v > 0 ? v : first_threshold; }

double save_bounded_or(const Store& store, std::string_view key, SaveBound bound, double fallback) {
  const auto stored = store.get(key);
  return stored ? bound(*stored) : fallback;
}

double save_stat_or(const Store& store, int k, CatStat stat, CatStatField field, double fallback) {
  return save_bounded_or(store, cat_stat_key(k, stat, field), bound_of(field), fallback);
}

double save_pool(const Store& store, int k) {
  return save_bounded_or(store, cat_key(k, CatField::points_exp), bounded_count, 0);
}

void store_bounded_numbers(Store& store) {
  for (std::string_view key : {ticket_general_key, ticket_gold_key}) store_bounded(store, key, bounded_count);
  for (int k = 0; k < cat_count; ++k) {
    store_bounded(store, cat_key(k, CatField::points_exp), bounded_count);
    for (CatStat stat : cat_stats)
      for (const StatBound& s : bounded_stat_fields) store_bounded(store, cat_stat_key(k, stat, s.field), s.bound);
  }
}

}  // namespace mw
