/*
 * Inspects a run without changing it and returns its broken rules as text. Parallel arrays are
 * compared by length, the trail counters are checked against the trail, and clip positions are
 * searched for NaN. All checks append to one vector, so an early fault does not hide a later one.
 */
#include "level/run_invariants.h"

#include <cmath>

#include "level/game.h"
#include "level/record_group.h"

namespace mw {
namespace {

template <class R>
void check_group(const R& group, const char* name, std::vector<std::string>& faults) {
  if (!record::lengths_equal(group)) faults.push_back(std::string(name) + ": arrays of unequal length");
}

// Null entries are passed over, and a list reports once, at its first NaN, so one bad frame does
// not flood the result.
void check_positions(const Clips& clips, const char* name, std::vector<std::string>& faults) {
  for (const auto& c : clips)
    if (c && (std::isnan(c->x()) || std::isnan(c->y()))) {
      faults.push_back(std::string(name) + ": NaN position");
      return;
    }
}

}  // namespace

std::vector<std::string> run_invariant_faults(const Game& game) {
  std::vector<std::string> faults;
  // The explicit type makes the call see only that base part of Game; flying_keys below is a
  // member, so its type is deduced.
  check_group<CatRecord>(game, "cat record", faults);
  check_group<LeaderTrail>(game, "leader trail", faults);
  check_group<FoxRecord>(game, "fox record", faults);
  check_group<CatShots>(game, "cat shots", faults);
  check_group<FoxShots>(game, "fox shots", faults);
  check_group<BossBullets>(game, "boss bullets", faults);
  check_group<BossRockets>(game, "boss rockets", faults);
  check_group<FishRecord>(game, "fish", faults);
  check_group<FlyingFish>(game, "flying fish", faults);
  check_group<ChestRecord>(game, "chests", faults);
  check_group<BridgeRecord>(game, "drawbridges", faults);
  check_group<PartDrops>(game, "part drops", faults);
  check_group<PartPanels>(game, "part panels", faults);
  check_group<VanishingTiles>(game, "vanishing tiles", faults);
  check_group<WallRecord>(game, "walls", faults);
  check_group<TrapRecord>(game, "traps", faults);
  check_group<DoorRecord>(game, "doors", faults);
  check_group<TelePads>(game, "teleport pads", faults);
  check_group<TurnBackZones>(game, "turn-back zones", faults);
  check_group<Confetti>(game, "confetti", faults);
  check_group(game.flying_keys, "flying keys", faults);
  // trail_entry counts back from next_action, so a mismatch would make followers replay the wrong
  // moment.
  if (static_cast<std::size_t>(game.next_action) != game.arr_cat_moves_y.size())
    faults.push_back("leader trail: next_action is not its length");
  if (game.trail_misses > 0) faults.push_back("leader trail: read out of range");
  check_positions(game.arr_cat_skin, "cats", faults);
  check_positions(game.arr_fox_skin, "foxes", faults);
  for (const Clips& list : game.arr_scene) check_positions(list, "scene clips", faults);
  check_positions(game.arr_fish_skin, "fish", faults);
  return faults;
}

}  // namespace mw
