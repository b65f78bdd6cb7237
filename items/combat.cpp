/*
 * Decides how a fighter attacks and runs by looking ids up in constant tables. The tables list
 * projectile ids, and the arr_w lists are their complements, built at first use and then shared;
 * membership goes through holds, which turns down fractional values. Sounds come from the family
 * rows, with a second copy adjusted for hands held alone. combat_profile ties these together: it
 * tries fox, superset, set and bare hand in that order, and the first that applies decides which
 * lookups are used.
 */
#include "items/combat.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <span>

#include "items/artifacts.h"
#include "items/attack_frames.h"
#include "items/outfits.h"

namespace mw::items {
namespace {

constexpr int last_hand = outfit_count;

// clang-format off
// Sets that fight with projectiles: the six shooting families and set 174 of the blow family.
constexpr std::array<int, 70> projectile_sets = {
    8,   12,  13,  16,  18,  19,  20,  25,  34,  36,  37,  40,  45,  46,  48,  49,  61,  62,
    63,  64,  67,  68,  71,  72,  79,  80,  84,  89,  90,  91,  92,  93,  95,  96,  101, 105,
    107, 108, 116, 120, 123, 129, 131, 133, 135, 136, 137, 138, 144, 149, 150, 151, 152, 153,
    154, 155, 159, 160, 164, 166, 174, 175, 179, 182, 186, 188, 191, 192, 194, 200};

// Projectile sets whose hand part held alone fights by contact.
constexpr std::array<int, 9> contact_hands_of_projectile_sets = {34,  46,  89,  129, 154,
                                                                 155, 159, 175, 186};

// These nine are also the supersets with sounds 22, 24 and 26 in superset_sound_rows, so moving a
// superset between contact and projectile touches both tables.
constexpr std::array<int, 9> projectile_supersets = {5, 6, 8, 9, 15, 16, 19, 20, 21};

constexpr std::array<int, 14> flying_sets = {59,  60,  61,  71,  80,  92,  93,
                                             117, 141, 159, 175, 186, 187, 193};
constexpr std::array<int, 4> flying_supersets = {3, 4, 15, 22};

struct FamilyRow {
  std::string_view name;
  int sound;
  std::initializer_list<int> ids;
};

// Each id 0..200 stands in exactly one row, so the scan order does not affect the result. Moving
// an id means deleting it from its old row, since family_sound takes the first match.
constexpr FamilyRow family_rows[] = {
    {"magic", 21, {12, 16, 37, 46, 49, 95, 175, 186, 194}},
    {"pistol", 22, {13, 19, 48, 63, 64, 68, 72, 79, 105, 120, 136, 144, 192}},
    {"gun", 23, {107, 108, 116, 133}},
    {"laser", 24, {18, 20, 25, 45, 71, 80, 149, 150, 151, 152, 153, 182, 191}},
    {"throw", 26, {8,   34,  36,  61,  62,  67,  84,  89,  90,  91,  92,  93,
                   123, 129, 137, 138, 154, 155, 159, 160, 164, 166, 179, 200}},
    {"bow", 27, {40, 96, 101, 131, 135, 188}},
    {"sword", 29, {3,   5,   9,   10,  14,  15,  26,  31,  32,  35,  41,  43,  44,
                   54,  55,  58,  60,  65,  81,  83,  85,  88,  99,  106, 115, 118,
                   119, 121, 134, 141, 142, 146, 158, 180, 181, 185, 197}},
    {"fist", 30, {0,   11,  17,  21,  22,  23,  24,  33,  42,  47,  52,  53,  56,  59,
                  66,  70,  73,  74,  75,  76,  77,  78,  82,  97,  100, 102, 103, 104,
                  109, 110, 111, 112, 113, 114, 117, 122, 124, 125, 126, 127, 128, 130,
                  132, 140, 143, 145, 147, 156, 157, 161, 162, 167, 168, 170, 171, 172,
                  173, 176, 177, 178, 183, 189, 190, 195, 196, 198, 199}},
    {"blow", 31, {1,  2,  4,  6,  7,  27, 28,  29,  30,  38,  39,  50,  51,  57,
                  69, 86, 87, 94, 98, 139, 148, 163, 165, 169, 174, 184, 187, 193}},
};

// Hands held alone that fight with the fist instead of their set's family.
constexpr std::array<int, 2> fist_hands = {46, 34};
constexpr std::string_view fist_family = "fist";

struct SupersetSoundRow {
  int sound;
  std::initializer_list<int> supersets;
};

constexpr SupersetSoundRow superset_sound_rows[] = {
    {22, {5, 15, 16}},
    {24, {6}},
    {26, {8, 9, 19, 20, 21}},
    {29, {2, 13, 31}},
    {30, {1, 3, 4, 10, 14, 17, 18, 22, 23, 24, 25, 26, 27, 28, 29}},
    {31, {7, 11, 12, 30}},
};

// The complete sets without a hand part whose weapon follows the set.
constexpr std::array<int, 3> set_weapons = {129, 61, 159};
// clang-format on

bool listed(std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

bool holds(std::span<const int> ids, double id) {
  // The whole int range is allowed here, so this step drops only values that are no whole int, and
  // membership decides the rest: 34.5 is in no list.
  auto k = whole_id(id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return k && listed(ids, *k);
}

// The ids first..last that `excluded` does not hold, ascending.
std::vector<int> ids_except(int first, int last, auto excluded) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id)
    if (!excluded(id)) ids.push_back(id);
  return ids;
}

std::vector<WeaponFamily> families_of_sets() {
  std::vector<WeaponFamily> families;
  for (const FamilyRow& row : family_rows) families.push_back({row.name, row.sound, row.ids});
  return families;
}

std::vector<WeaponFamily> families_of_hands() {
  std::vector<WeaponFamily> families = families_of_sets();
  // Takes 34 out of throw and 46 out of magic and puts both into fist. Without the removal the
  // earlier families would match first, and hand 46 would get sound 21 instead of 30.
  for (WeaponFamily& family : families) {
    if (family.name == fist_family)
      family.ids.insert(family.ids.end(), fist_hands.begin(), fist_hands.end());
    else
      std::erase_if(family.ids, [](int id) { return listed(fist_hands, id); });
  }
  return families;
}

std::optional<int> family_sound(const std::vector<WeaponFamily>& families, double id) {
  for (const WeaponFamily& family : families)
    if (holds(family.ids, id)) return family.sound;
  return std::nullopt;
}

// An invalid hand counts as no weapon.
int hand_value(double hand) { return whole_id(hand, 0, last_hand).value_or(0); }

}  // namespace

// All hands less the projectile sets, with the nine contact hands put back: 201 - (70 - 9) = 140.
// The static is built at the first call, and callers get a reference to that one vector.
const std::vector<int>& arr_w() {
  static const std::vector<int> ids = ids_except(0, last_hand, [](int id) {
    return listed(projectile_sets, id) && !listed(contact_hands_of_projectile_sets, id);
  });
  return ids;
}

const std::vector<int>& arr_w_set() {
  static const std::vector<int> ids =
      ids_except(1, outfit_count, [](int id) { return listed(projectile_sets, id); });
  return ids;
}

const std::vector<int>& arr_w_superset() {
  static const std::vector<int> ids =
      ids_except(1, superset_count, [](int id) { return listed(projectile_supersets, id); });
  return ids;
}

const std::vector<int>& arr_set_fly() {
  static const std::vector<int> ids(flying_sets.begin(), flying_sets.end());
  return ids;
}

const std::vector<int>& arr_superset_fly() {
  static const std::vector<int> ids(flying_supersets.begin(), flying_supersets.end());
  return ids;
}

const std::vector<WeaponFamily>& weapon_families() {
  static const std::vector<WeaponFamily> families = families_of_sets();
  return families;
}

const std::vector<WeaponFamily>& hand_weapon_families() {
  static const std::vector<WeaponFamily> families = families_of_hands();
  return families;
}

// The list holds contact ids, so whatever it lacks counts as projectile: hands 201 and 2.5 both
// give 2. combat_profile passes the hand through hand_value first, so there an invalid hand
// becomes 0 and gives 1.
int got_attack_type(double hand) { return holds(arr_w(), hand) ? attack_contact : attack_projectile; }

int got_attack_type_from_set(double id) {
  return holds(arr_w_set(), id) ? set_attack_contact : set_attack_projectile;
}

int got_attack_type_from_superset(double s) {
  return holds(arr_w_superset(), s) ? set_attack_contact : set_attack_projectile;
}

int check_on_set_fly(double id) { return holds(arr_set_fly(), id) ? run_flying : run_normal; }

int check_on_superset_fly(double s) { return holds(arr_superset_fly(), s) ? run_flying : run_normal; }

std::optional<int> got_sounds_attack_set(double id) { return family_sound(weapon_families(), id); }

std::optional<int> got_sounds_attack_hand(double hand) { return family_sound(hand_weapon_families(), hand); }

std::optional<int> got_sounds_attack_superset(double s) {
  for (const SupersetSoundRow& row : superset_sound_rows)
    if (holds(row.supersets, s)) return row.sound;
  return std::nullopt;
}

// Set 34 gives attack type 4 - 2 = 2 and sound 26, while hand 34 alone gives type 1 and sound 30.
// Superset 5 gives type 2, sound 22 and key 228 + 5 = 233.
CombatProfile combat_profile(const Fighter& fighter) {
  // Turns the 3 and 4 of the set lookups into the 1 and 2 of a profile. Both pairs must keep the
  // same gap, or one difference no longer fits both.
  constexpr int set_to_attack_type = set_attack_contact - attack_contact;
  if (fighter.fox) {
    // A fox uses its outfit for the key as well; its hand and superset fields are not read, and an
    // outfit outside 1..200 gives key 0.
    double outfit = fighter.set;
    return {got_attack_type_from_set(outfit) - set_to_attack_type, run_normal, got_sounds_attack_set(outfit),
            got_frame_attack_set(outfit), outfit_id(outfit).value_or(0)};
  }
  if (auto s = whole_id(fighter.superset, 1, superset_count)) {
    return {got_attack_type_from_superset(*s) - set_to_attack_type, check_on_superset_fly(*s),
            got_sounds_attack_superset(*s), got_frame_attack_superset(*s), superset_key_offset + *s};
  }
  int hand = hand_value(fighter.hand);
  // With set 61, 129 or 159 the key is the set's own id whatever the hand holds; other sets pass
  // the hand on.
  if (auto set = outfit_id(fighter.set)) {
    return {got_attack_type_from_set(*set) - set_to_attack_type, check_on_set_fly(*set),
            got_sounds_attack_set(*set), got_frame_attack_set(*set), listed(set_weapons, *set) ? *set : hand};
  }
  return {got_attack_type(hand), check_on_set_fly(0), got_sounds_attack_hand(hand),
          got_frame_attack_hand(hand), hand};
}

}  // namespace mw::items
