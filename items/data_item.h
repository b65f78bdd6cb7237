#pragma once
// The item-data object that the world map and the level screen each create: the combat
// lookups, the level outfit lists and chest counts, and the recording of part pickups into
// the save store, which outlives it.
#include <optional>
#include <span>
#include <vector>

#include "items/combat.h"
#include "platform/services/store.h"

namespace mw::items {

class DataItem {
 public:
  explicit DataItem(Store& sav) : sav_(sav) {}

  const std::vector<int>& arr_w() const { return items::arr_w(); }
  const std::vector<int>& arr_w_set() const { return items::arr_w_set(); }
  const std::vector<int>& arr_w_superset() const { return items::arr_w_superset(); }
  const std::vector<int>& arr_set_fly() const { return items::arr_set_fly(); }
  const std::vector<int>& arr_superset_fly() const { return items::arr_superset_fly(); }

  int got_attack_type(double hand) const { return items::got_attack_type(hand); }
  int got_attack_type_from_set(double id) const { return items::got_attack_type_from_set(id); }
  int got_attack_type_from_superset(double s) const { return items::got_attack_type_from_superset(s); }
  int check_on_set_fly(double id) const { return items::check_on_set_fly(id); }
  int check_on_superset_fly(double s) const { return items::check_on_superset_fly(s); }
  std::optional<int> got_sounds_attack_set(double id) const { return items::got_sounds_attack_set(id); }
  std::optional<int> got_sounds_attack_hand(double hand) const { return items::got_sounds_attack_hand(hand); }
  std::optional<int> got_sounds_attack_superset(double s) const {
    return items::got_sounds_attack_superset(s);
  }
  CombatProfile combat_profile(const Fighter& fighter) const { return items::combat_profile(fighter); }

  // `arr_wear_level_<L>`: level 1..20's outfits in display order.
  std::span<const int> arr_wear_level(double level) const;
  int got_chest_on_level(double level) const;
  int got_enemy_on_level(double level) const;
  int got_costumes_on_level(double level, double index) const;

  // Part pickups credited to `level` (see credited_level); each flushes the save store.
  void add_wear_head(double id, int level);
  void add_wear_body(double id, int level);
  void add_wear_hand(double id, int level);

 private:
  Store& sav_;
};

}  // namespace mw::items
