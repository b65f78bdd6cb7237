/*
 * Maps pool sizes and trained levels to small whole numbers through band tables, and carries a
 * stat between the store and a StatTraining that level_up changes in memory. Callers read a stat,
 * test it and write it back when level_up returns true.
 */
#include "squad/gym_training.h"

#include <algorithm>
#include <array>
#include <utility>

#include "save/save_bounds.h"

namespace mw::gym {
namespace {
// The first band whose bound the value lies below gives its answer; above all bounds, `top`.
template <std::size_t N>
int by_bands(double value, const std::array<std::pair<double, int>, N>& bands, int top) {
  // Bands must be listed with rising bounds, since the first match wins. A value equal to a bound
  // falls into the next band: a pool of 150 gives 4, not 3.
  for (const auto& [below, answer] : bands)
    if (value < below) return answer;
  return top;
}
}  // namespace

int training_rate(double pool) {
  static constexpr std::array<std::pair<double, int>, 6> bands = {
      {{150, 3}, {250, 4}, {400, 5}, {600, 6}, {900, 7}, {1300, 8}}};
  return by_bands(pool, bands, 9);
}

bool level_up(StatTraining& stat) {
  if (!(stat.progress > stat.threshold)) return false;
  // From 25 the thresholds run 30, 36 and so on; they keep growing even when the level is already
  // at its highest.
  stat.threshold *= threshold_growth;
  stat.progress = 0;
  stat.level = std::min(stat.level + 1, max_save_level);
  return true;
}

StatTraining read_stat(const Store& sav, int k, CatStat stat) {
  return {save_stat_or(sav, k, stat, CatStatField::ex, 0), save_stat_or(sav, k, stat, CatStatField::next, first_threshold),
          save_stat_or(sav, k, stat, CatStatField::upg, 0)};
}

void write_stat(Store& sav, int k, CatStat stat, const StatTraining& value) {
  sav.set(cat_stat_key(k, stat, CatStatField::ex), value.progress);
  sav.set(cat_stat_key(k, stat, CatStatField::next), value.threshold);
  sav.set(cat_stat_key(k, stat, CatStatField::upg), value.level);
}

int dumbbell_frame(double hp_level) {
  static constexpr std::array<std::pair<double, int>, 4> bands = {{{19, 1}, {24, 2}, {30, 3}, {40, 4}}};
  return by_bands(hp_level, bands, 5);
}

int treadmill_pace(double speed_level) {
  static constexpr std::array<std::pair<double, int>, 3> bands = {{{20, 1}, {28, 2}, {40, 3}}};
  return by_bands(speed_level, bands, 4);
}

std::string_view stat_name(CatStat stat) {
  switch (stat) {
    case CatStat::attack: return "attack";
    case CatStat::hp: return "hp";
    case CatStat::speed: return "speed";
  }
  return "attack";
}

}  // namespace mw::gym
