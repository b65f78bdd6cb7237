#include "save/save_bounds.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {
double clamped(double v, double top) { return std::isfinite(v) ? std::clamp(v, 0.0, top) : 0; }
}  // namespace

double bounded_count(double v) { return clamped(v, max_save_count); }
double bounded_level(double v) { return clamped(v, max_save_level); }

double save_bounded_or(const Store& store, std::string_view key, SaveBound bound, double fallback) {
  const auto stored = store.get(key);
  return stored ? bound(*stored) : fallback;
}

void store_bounded(Store& store, std::string_view key, SaveBound bound) {
  const auto stored = store.get(key);
  if (!stored) return;
  const double value = bound(*stored);
  // NaN equals nothing, so a NaN is always replaced.
  if (!(value == *stored)) store.set(key, value);
}

}  // namespace mw
