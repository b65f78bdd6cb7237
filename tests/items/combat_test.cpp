/*
 * Checks how a fighter's outfit turns into attack type, run type, sound, attack frame and
 * projectile picture. A table of fighters runs through the whole resolution, then the single
 * lookups are tried with ids they do not cover. The remaining tests compare the tables with each
 * other: families, attack types, frames and pictures must tell the same story, apart from
 * exceptions listed by id. Changing one row of data can therefore fail several tests.
 */
#include "items/combat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "items/artifacts.h"
#include "items/attack_frames.h"
#include "items/outfits.h"

namespace mw::items {
namespace {

// Names for the fighter's first field, which is true for a fox, so that the rows below read
// without counting booleans.
constexpr bool cat = false;
constexpr bool fox = true;
constexpr int contact = attack_contact;
// Profiles report a shot as attack_projectile, while the set and superset lookups tested further
// down answer set_attack_projectile. The two constants must not be mixed.
constexpr int shooter = attack_projectile;
constexpr int normal = run_normal;
constexpr int flying = run_flying;

// One fighter with its expected result. The picture stands apart from the profile because the
// profile carries only a key, which projectile_frame turns into a picture.
struct ProfileCase {
  std::string what;
  Fighter fighter;
  CombatProfile profile;
  int picture;  // projectile frame of the profile's key
};

// Fighter {fox?, set, superset, hand} -> {attack type, run type, sound, attack frame, key}.
// clang-format off
const ProfileCase profile_cases[] = {
    {"bare paws", {cat, 0, 0, 0}, {contact, normal, 30, 74, 0}, 33},
    {"hand 34 alone is a fist", {cat, 0, 0, 34}, {contact, normal, 30, 74, 34}, 12},
    {"set 34 throws", {cat, 34, 0, 34}, {shooter, normal, 26, 21, 34}, 12},
    {"set 174 shoots with a blow sound", {cat, 174, 0, 174}, {shooter, normal, 31, 32, 174}, 30},
    {"hand 89 alone: contact, throw sound, shooting pose", {cat, 0, 0, 89}, {contact, normal, 26, 31, 89}, 15},
    {"hand 186 alone: contact, magic sound, shooting pose", {cat, 0, 0, 186}, {contact, normal, 21, 34, 186}, 3},
    {"set 183 blows with sonic wheels", {cat, 183, 0, 183}, {contact, normal, 30, sonic_wheels_frame, 183}, 33},
    {"hand 183 alone keeps sonic wheels", {cat, 0, 0, 183}, {contact, normal, 30, sonic_wheels_frame, 183}, 33},
    {"hand 121 alone keeps the cross", {cat, 0, 0, 121}, {contact, normal, 29, cross_frame, 121}, 33},
    {"hand 11 alone blows plainly", {cat, 0, 0, 11}, {contact, normal, 30, 74, 11}, 33},
    {"superset 22 on set 183 flies, plain blow", {cat, 183, 22, 183}, {contact, flying, 30, 74, 250}, 33},
    {"set 193 flies and hits in a shooting pose", {cat, 193, 0, 0}, {contact, flying, 31, 14, 0}, 33},
    {"set 138 shoots in the jump pose", {cat, 138, 0, 138}, {shooter, normal, 26, 2, 138}, 11},
    {"set 154 has no hand: key 0", {cat, 154, 0, 0}, {shooter, normal, 26, 29, 0}, 33},
    {"set 155 has no hand: key 0", {cat, 155, 0, 0}, {shooter, normal, 26, 29, 0}, 33},
    {"set 46 has no hand: key 0", {cat, 46, 0, 0}, {shooter, normal, 21, 22, 0}, 33},
    {"set 192 has no picture row", {cat, 192, 0, 192}, {shooter, normal, 22, 14, 192}, 33},
    {"set weapon 61 flies and throws", {cat, 61, 0, 0}, {shooter, flying, 26, 23, 61}, 13},
    {"set weapon 129", {cat, 129, 0, 0}, {shooter, normal, 26, 27, 129}, 22},
    {"set weapon 159 flies", {cat, 159, 0, 0}, {shooter, flying, 26, 30, 159}, 26},
    {"superset 17 over set weapon 129", {cat, 129, 17, 0}, {contact, normal, 30, 74, 245}, 33},
    {"superset 8 on set 154", {cat, 154, 8, 0}, {shooter, normal, 26, 29, 236}, 24},
    {"superset 9 on set 155", {cat, 155, 9, 0}, {shooter, normal, 26, 29, 237}, 25},
    {"superset 15 flies and shoots", {cat, 182, 15, 182}, {shooter, flying, 22, 14, 243}, 3},
    {"superset 5", {cat, 20, 5, 20}, {shooter, normal, 22, 14, 233}, 6},
    {"superset 20", {cat, 1, 20, 1}, {shooter, normal, 26, 12, 248}, 35},
    {"superset 19", {cat, 36, 19, 36}, {shooter, normal, 26, 31, 247}, 34},
    {"superset 2", {cat, 26, 2, 26}, {contact, normal, 29, 88, 230}, 33},
    {"fox 154 shoots its own picture", {fox, 154, 0, 0}, {shooter, normal, 26, 29, 154}, 24},
    {"fox 155", {fox, 155, 0, 0}, {shooter, normal, 26, 29, 155}, 25},
    {"fox 46", {fox, 46, 0, 0}, {shooter, normal, 21, 22, 46}, 33},
    {"fox 59 never flies", {fox, 59, 0, 0}, {contact, normal, 30, 79, 59}, 33},
    {"fox 193", {fox, 193, 0, 0}, {contact, normal, 31, 14, 193}, 33},
    {"fox ignores hand and superset", {fox, 67, 9, 3}, {shooter, normal, 26, 11, 67}, 11},
    // Values that no save of a played game holds.
    {"superset without set", {cat, 0, 3, 5}, {contact, flying, 30, 75, 231}, 33},
    {"superset out of range counts as none", {cat, 12, 32, 12}, {shooter, normal, 21, 13, 12}, 2},
    {"fractional superset counts as none", {cat, 0, 5.5, 0}, {contact, normal, 30, 74, 0}, 33},
    {"set out of range counts as none", {cat, 201, 0, 3}, {contact, normal, 29, 82, 3}, 33},
    {"hand out of range counts as none", {cat, 0, 0, 250}, {contact, normal, 30, 74, 0}, 33},
    {"NaN hand counts as none", {cat, 0, 0, std::nan("")}, {contact, normal, 30, 74, 0}, 33},
};
// clang-format on

TEST(CombatProfile, FollowsSupersetThenSetThenHand) {
  // Superset 8 on set 154 shows the chain for a cat: the key is 228 + 8 = 236 and the picture 24.
  // Without the superset the same cat gets key 0 and the default picture 33, while a fox in set
  // 154 uses key 154 and gets 24.
  for (const ProfileCase& c : profile_cases) {
    SCOPED_TRACE(c.what);
    CombatProfile got = combat_profile(c.fighter);
    EXPECT_EQ(got, c.profile);
    // The lookup uses the key just computed, not the expected one, so the path from fighter to
    // picture is tested as a whole.
    EXPECT_EQ(projectile_frame(got.projectile_key), c.picture);
  }
}

TEST(CombatLookups, OutOfRangeIdsGiveDefaults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The ids cover below the range, one past 200, a fraction, NaN and a number too large for int.
  // Converting the last two to int is undefined in C++, so a lookup has to check the range before
  // it converts.
  for (double id : {-1.0, 201.0, 12.5, nan, 1e300}) {
    SCOPED_TRACE(id);
    // A bad id yields a projectile here, yet the profile rows expect contact for hand 250 or NaN.
    // The profile must therefore treat a bad hand as none before it asks for the type.
    EXPECT_EQ(got_attack_type(id), attack_projectile);
    EXPECT_EQ(got_attack_type_from_set(id), set_attack_projectile);
    EXPECT_EQ(check_on_set_fly(id), run_normal);
    EXPECT_EQ(got_sounds_attack_set(id), std::nullopt);
    EXPECT_EQ(got_sounds_attack_hand(id), std::nullopt);
    EXPECT_EQ(got_frame_attack_set(id), default_attack_frame);
    EXPECT_EQ(got_frame_attack_hand(id), default_attack_frame);
  }
  // Supersets run from 1 to 31, so 0 and 32 lie just outside.
  for (double s : {0.0, 32.0, -3.0, 4.5, nan}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(got_attack_type_from_superset(s), set_attack_projectile);
    EXPECT_EQ(check_on_superset_fly(s), run_normal);
    EXPECT_EQ(got_sounds_attack_superset(s), std::nullopt);
    EXPECT_EQ(got_frame_attack_superset(s), default_attack_frame);
  }
  // 201 and 228 fall in the gap between outfit ids and superset keys. 229 and 250 are the keys of
  // supersets 1 and 22, which have no picture of their own.
  for (double key : {-1.0, 201.0, 228.0, 229.0, 250.0, 260.0, 3.5, nan}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(projectile_frame(key), default_projectile_frame);
  }
  // Id 0 is a real hand, the fist, but no real set: the set type and frame fall back to defaults,
  // while the sound lookup still finds 30.
  EXPECT_EQ(got_attack_type(0), attack_contact);
  EXPECT_EQ(got_attack_type_from_set(0), set_attack_projectile);
  EXPECT_EQ(got_frame_attack_set(0), default_attack_frame);
  EXPECT_EQ(got_sounds_attack_set(0), 30);
}

TEST(CombatLookups, SetArrowSkinShowsTheKeysPicture) {
  // Starting empty proves that the callback ran. The second call must then replace 24 with the
  // default, so a skipped call would show up there too.
  std::optional<int> shown;
  set_arrow_skin_f([&](int frame) { shown = frame; }, 236);
  EXPECT_EQ(shown, 24);
  set_arrow_skin_f([&](int frame) { shown = frame; }, 0);
  EXPECT_EQ(shown, default_projectile_frame);
  set_arrow_skin_f({}, 8);  // no clip: nothing to show
}

// Drops order and repeats, leaving only membership to compare.
std::set<int> as_set(const std::vector<int>& ids) { return {ids.begin(), ids.end()}; }

// A family's sound tells whether it shoots: 27 or lower means a projectile, higher means a blow.
std::set<int> shooting_family_ids(const std::vector<WeaponFamily>& families) {
  std::set<int> ids;
  for (const WeaponFamily& f : families)
    if (f.sound <= 27) ids.insert(f.ids.begin(), f.ids.end());
  return ids;
}

TEST(CombatTables, FamiliesSplitEveryIdOnceInBothGroups) {
  for (const auto* group : {&weapon_families(), &hand_weapon_families()}) {
    // A multiset keeps repeats, so an id listed in two families is counted twice instead of
    // vanishing.
    std::multiset<int> seen;
    for (const WeaponFamily& f : *group) seen.insert(f.ids.begin(), f.ids.end());
    // The size check catches ids outside 0 to 200, which the loop below never asks about. Together
    // they prove that each id appears exactly once.
    EXPECT_EQ(seen.size(), 201u);
    for (int id = 0; id <= outfit_count; ++id) EXPECT_EQ(seen.count(id), 1u) << id;
  }
  std::vector<std::size_t> set_sizes, hand_sizes;
  for (const WeaponFamily& f : weapon_families()) set_sizes.push_back(f.ids.size());
  for (const WeaponFamily& f : hand_weapon_families()) hand_sizes.push_back(f.ids.size());
  // Both lists add up to 201. The hand group has one id fewer in the first and fifth families and
  // two more in the eighth. The order of the families is part of the check.
  EXPECT_EQ(set_sizes, (std::vector<std::size_t>{9, 13, 4, 13, 24, 6, 37, 67, 28}));
  EXPECT_EQ(hand_sizes, (std::vector<std::size_t>{8, 13, 4, 13, 23, 6, 37, 69, 28}));
  for (int id = 0; id <= outfit_count; ++id) {
    // These two sound different as a set and as a lone hand: 34 gives 26 with its set but 30
    // without it.
    if (id == 34 || id == 46) continue;
    EXPECT_EQ(got_sounds_attack_hand(id), got_sounds_attack_set(id)) << id;
  }
}

TEST(CombatTables, ProjectileSetsAreTheShootingFamiliesAndSet174) {
  std::set<int> shooting_sets;
  // Starts at 1 because set 0 answers projectile by default without being a shooting set.
  for (int id = 1; id <= outfit_count; ++id)
    if (got_attack_type_from_set(id) == set_attack_projectile) shooting_sets.insert(id);
  std::set<int> expected = shooting_family_ids(weapon_families());
  // Set 174 shoots but has the blow sound 31, so the sound rule misses it.
  expected.insert(174);
  EXPECT_EQ(shooting_sets, expected);
  EXPECT_EQ(arr_w_set().size(), 130u);

  // Held alone, nine of those hands fight by contact.
  std::set<int> shooting_hands;
  for (int id = 0; id <= outfit_count; ++id)
    if (got_attack_type(id) == attack_projectile) shooting_hands.insert(id);
  // Each of these shoots as a set only. 174 stays in the expected ids, so its hand must shoot even
  // when held alone.
  for (int id : {34, 46, 89, 129, 154, 155, 159, 175, 186}) expected.erase(id);
  EXPECT_EQ(shooting_hands, expected);
  EXPECT_EQ(arr_w().size(), 140u);
}

TEST(CombatTables, TheNineShootingSupersetsAgreeEverywhere) {
  // Type, sound, frame and picture must all single out these nine. A new shooting superset needs a
  // matching row in each of the four tables.
  const std::set<int> shooting = {5, 6, 8, 9, 15, 16, 19, 20, 21};
  for (int s = 1; s <= superset_count; ++s) {
    SCOPED_TRACE(s);
    bool shoots = shooting.contains(s);
    EXPECT_EQ(got_attack_type_from_superset(s) == set_attack_projectile, shoots);
    // A missing sound becomes 0, which is none of the shooting sounds.
    int sound = got_sounds_attack_superset(s).value_or(0);
    EXPECT_EQ(sound == 22 || sound == 24 || sound == 26, shoots);
    // Shooting poses come before the default frame and blows start at it: superset 9 uses 29,
    // superset 2 uses 88.
    EXPECT_EQ(got_frame_attack_superset(s) < default_attack_frame, shoots);
    EXPECT_EQ(projectile_frame(superset_key_offset + s) != default_projectile_frame, shoots);
  }
  // Flying does not depend on shooting: 15 does both, while 3, 4 and 22 fly and fight by contact.
  EXPECT_EQ(as_set(arr_superset_fly()), (std::set<int>{3, 4, 15, 22}));
}

TEST(CombatTables, AttackFramesFallInTheirBands) {
  for (int id = 1; id <= outfit_count; ++id) {
    SCOPED_TRACE(id);
    int frame = got_frame_attack_set(id);
    bool shoots = got_attack_type_from_set(id) == set_attack_projectile;
    // The two exceptions must be tested before the bands: 138 shoots with frame 2, below the
    // shooting band, and 193 hits by contact with a frame inside it.
    if (id == 138)
      EXPECT_EQ(frame, 2);
    else if (id == 193)
      EXPECT_EQ(frame, 14);
    else if (shoots)
      EXPECT_TRUE(frame >= 11 && frame <= 35);
    else
      EXPECT_TRUE(frame >= 74 && frame <= 92);
  }
  // The hand table differs from the set table in exactly twenty rows, each a plain blow.
  int overrides = 0;
  for (int id = 1; id <= outfit_count; ++id) {
    // Hand 34 is one such row: its set uses the throwing frame 21, the hand alone the plain blow
    // 74.
    if (got_frame_attack_hand(id) == got_frame_attack_set(id)) continue;
    ++overrides;
    EXPECT_TRUE(got_frame_attack_hand(id) >= 74 && got_frame_attack_hand(id) <= 76) << id;
  }
  EXPECT_EQ(overrides, 20);
}

TEST(CombatTables, PictureRowsCoverTheShootingSetsBut192) {
  // Holds the keys whose picture differs from the default. A row that itself shows the default
  // picture looks the same from here as no row at all.
  std::set<int> with_picture;
  for (int key = 0; key <= outfit_count; ++key)
    if (projectile_frame(key) != default_projectile_frame) with_picture.insert(key);
  std::set<int> expected;
  for (int id = 1; id <= outfit_count; ++id)
    if (got_attack_type_from_set(id) == set_attack_projectile) expected.insert(id);
  // 46 and 175 have a row of their own that shows the default picture; 192 has none.
  for (int id : {46, 175, 192}) expected.erase(id);
  // Equality works both ways: a shooting set without a picture fails, and so does a contact set
  // that has one.
  EXPECT_EQ(with_picture, expected);
}

}  // namespace
}  // namespace mw::items
