#pragma once
// How a fighter fights: its attack type (contact or projectile), its run type (normal or
// flying), its attack sound, its attack frame and, for shooters, its projectile key.
// Hand ids are 0..200 (0 = no weapon), set and fox outfit ids 1..200, supersets 1..31.
// Ids arrive as doubles; anything that is not a whole number in range is in no list.
#include <optional>
#include <string_view>
#include <vector>

namespace mw::items {

inline constexpr int attack_contact = 1;
inline constexpr int attack_projectile = 2;
// The set and superset attack-type lookups answer these; callers subtract 2.
inline constexpr int set_attack_contact = 3;
inline constexpr int set_attack_projectile = 4;

inline constexpr int run_normal = 1;
inline constexpr int run_flying = 2;

// Membership lists.
const std::vector<int>& arr_w();             // contact hands, 0 included (140 ids)
const std::vector<int>& arr_w_set();         // contact sets (130 ids)
const std::vector<int>& arr_w_superset();    // contact supersets (22 ids)
const std::vector<int>& arr_set_fly();       // sets with a flying run (14 ids)
const std::vector<int>& arr_superset_fly();  // supersets with a flying run (4 ids)

// A weapon family and the effect its attacks play. The families split the ids 0..200 and
// are scanned in this order: magic, pistol, gun, laser, throw, bow, sword, fist, blow.
struct WeaponFamily {
  std::string_view name;
  int sound = 0;
  std::vector<int> ids;
};
// The families of complete sets and fox outfits (`arr_type_attack_as_<family>`).
const std::vector<WeaponFamily>& weapon_families();
// The families of hand parts held alone (`arr_type2_attack_as_<family>`): the same, except
// that hands 34 and 46 fight with the fist.
const std::vector<WeaponFamily>& hand_weapon_families();

// 1 (contact) when the hand is in arr_w, else 2; hand 0 gives 1.
int got_attack_type(double hand);
// 3 (contact) when in arr_w_set / arr_w_superset, else 4.
int got_attack_type_from_set(double id);
int got_attack_type_from_superset(double s);
// 2 (flying) when in arr_set_fly / arr_superset_fly, else 1; so check_on_set_fly(0) is 1.
int check_on_set_fly(double id);
int check_on_superset_fly(double s);

// The attack sound (an effect id); nullopt for an id in no family or superset row.
std::optional<int> got_sounds_attack_set(double id);
std::optional<int> got_sounds_attack_hand(double hand);
std::optional<int> got_sounds_attack_superset(double s);

// A fighter as the level screen sets it up: a cat from its save keys, a fox from its outfit.
struct Fighter {
  bool fox = false;
  double set = 0;       // cat: cat<k>_set; fox: its outfit id (a fox wears its outfit whole)
  double superset = 0;  // cat: cat<k>_set_2
  double hand = 0;      // cat: cat_<k>_hand
};

struct CombatProfile {
  int attack_type = attack_contact;
  int run_type = run_normal;  // foxes all stand in one pose: always normal
  std::optional<int> attack_sound;
  int attack_frame = 0;
  // Picks the projectile picture; for a cat it is also the battle hand value that picks the
  // frames of its weapon layers: the hand worn, the set id of a set weapon, or 228 + superset.
  int projectile_key = 0;
  friend bool operator==(const CombatProfile&, const CombatProfile&) = default;
};

// A cat wears a superset when `superset` is one (1..31), else a set when `set` is one
// (1..200), else fights with its hand part (an invalid hand counts as none).
CombatProfile combat_profile(const Fighter& fighter);

}  // namespace mw::items
