#pragma once
// The arithmetic of gym training: how fast a cat's experience pool flows into a stat, and when
// the stat's progress buys a trained level.
//
// The threshold grows by a factor of 1.2 at each level-up and is kept as the exact 64-bit
// product of those steps (never rounded, never recomputed with pow), so the level-ups of a
// long career fall on the same frames whatever the store round-trips.
#include <string_view>

#include "platform/services/store.h"
#include "save/save_store.h"

namespace mw::gym {

// Experience moved per frame of a hold, from the chosen cat's pool when the hold's rate is set.
int training_rate(double pool);

// Factor of the threshold at a level-up.
inline constexpr double threshold_growth = 1.2;

// One trained stat of one cat as the save store keeps it.
struct StatTraining {
  double progress = 0;    // cat_<k>_<S>_ex
  double threshold = 0;   // cat_<k>_<S>_next
  double level = 0;       // cat_<k>_<S>_upg
};

// A level-up when the progress is strictly above the threshold: the threshold grows, the
// progress restarts at 0 (the excess is dropped) and the level rises by one, never past the
// highest level (save/save_bounds.h). At most one level per call. True when it levelled up.
bool level_up(StatTraining& stat);

// The stat of cat index k (0..3) as stored, each number within its bounds (save/save_bounds.h):
// a threshold that is absent, not finite or not above 0 reads as a new game's (25), so the bar
// never divides by zero and a level-up always needs progress. Absent progress and level read
// as 0.
StatTraining read_stat(const Store& sav, int k, CatStat stat);
void write_stat(Store& sav, int k, CatStat stat, const StatTraining& value);

// The dumbbell frame (1..5) for the hp trained level, the running pace (1..4) for the speed one.
int dumbbell_frame(double hp_level);
int treadmill_pace(double speed_level);

std::string_view stat_name(CatStat stat);

}  // namespace mw::gym
