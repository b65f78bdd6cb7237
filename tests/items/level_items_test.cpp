/*
 * Checks what picking up an outfit part writes to the save store, and what each level holds.
 * Pickup cases fill a fresh in-memory store, make one pickup, then compare the keys and the number
 * of flushes. Further tests cover the forwarding through DataItem, the level that gets the credit,
 * and the tables of chests, foxes, costumes and totals for levels 1 to 20.
 */
#include "items/level_items.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>

#include "items/data_item.h"
#include "save/save_store.h"
#include "tests/items/flush_counter.h"

namespace mw::items {
namespace {

using Keys = std::map<std::string, std::optional<double>>;  // nullopt: absent

// One pickup with the store before and after it. A first pickup turns the ownership key from 0 to
// 1, marks the part as seen and credits the level; a repeat raises only the collect count.
struct PickupCase {
  std::string what;
  Part part;
  // A double, so that a fractional id such as 67.5 can be passed and shown to write nothing.
  double id;
  // Level 0 means that no level gets credit; the part itself is still recorded.
  int level;
  Keys before;
  Keys after;  // keys not listed keep their value
  // A recorded pickup flushes once, however many keys it changes, and a rejected id not at all.
  int flushes;
};

// clang-format off
const PickupCase pickup_cases[] = {
    {"first head 67 during level 1", Part::head, 67, 1,
     {{"head_67", 0}, {"see_head_67", 0}, {"collect_head_67", 0}, {"level_collect_1", 0}},
     {{"head_67", 1}, {"see_head_67", 1}, {"collect_head_67", 1}, {"level_collect_1", 1}}, 1},
    {"first body 110 credits the level passed", Part::body, 110, 20,
     {{"body_110", 0}, {"see_body_110", 0}, {"collect_body_110", 0}, {"level_collect_20", 7}},
     {{"body_110", 1}, {"see_body_110", 1}, {"collect_body_110", 1}, {"level_collect_20", 8}}, 1},
    {"owned hand only counts again", Part::hand, 3, 1,
     {{"hand_3", 1}, {"see_hand_3", 2}, {"collect_hand_3", 1}, {"level_collect_1", 4}},
     {{"hand_3", 1}, {"see_hand_3", 2}, {"collect_hand_3", 2}, {"level_collect_1", 4}}, 1},
    {"a collect count may grow past 2", Part::head, 5, 18,
     {{"head_5", 1}, {"see_head_5", 1}, {"collect_head_5", 2}},
     {{"head_5", 1}, {"see_head_5", 1}, {"collect_head_5", 3}, {"level_collect_18", std::nullopt}}, 1},
    {"no level to credit", Part::head, 67, 0,
     {{"head_67", 0}, {"see_head_67", 0}, {"collect_head_67", 0}, {"level_collect_0", std::nullopt}},
     {{"head_67", 1}, {"see_head_67", 1}, {"collect_head_67", 1}, {"level_collect_0", std::nullopt}}, 1},
    {"an absent ownership key is not 0", Part::body, 8, 2,
     {{"body_8", std::nullopt}, {"collect_body_8", std::nullopt}},
     {{"body_8", std::nullopt}, {"see_body_8", std::nullopt}, {"collect_body_8", 1},
      {"level_collect_2", std::nullopt}}, 1},
    {"fractional id records nothing", Part::head, 67.5, 1, {{"head_67", 0}},
     {{"head_67", 0}, {"collect_head_67", std::nullopt}, {"collect_head_67.5", std::nullopt}}, 0},
    {"id 0 records nothing", Part::hand, 0, 1, {}, {{"hand_0", std::nullopt}, {"collect_hand_0", std::nullopt}}, 0},
    {"id 201 records nothing", Part::hand, 201, 1, {}, {{"collect_hand_201", std::nullopt}}, 0},
};
// clang-format on

void put(Store& sav, const Keys& keys) {
  // A nullopt entry is skipped, so its key stays absent. That is not the same as 0: with body_8
  // absent, a pickup starts the collect count but neither grants ownership nor credits the level.
  for (const auto& [key, value] : keys)
    if (value) sav.set(key, *value);
}

TEST(PartPickup, RecordsOwnershipOnceAndCountsEveryPickup) {
  for (const PickupCase& c : pickup_cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case keeps the keys of one row from leaking into the next.
    Store sav("SharedObject", make_memory_store_backend());
    put(sav, c.before);
    // The setup is flushed before the counter exists, because the counter starts tracing when it
    // is constructed and must see only the flushes of add_wear.
    sav.flush();
    test::FlushCounter flushes;
    add_wear(sav, c.part, c.id, c.level);
    for (const auto& [key, value] : c.after) EXPECT_EQ(sav.get(key), value) << key;
    EXPECT_EQ(flushes.count(), c.flushes);
  }
}

TEST(PartPickup, DataItemForwardsEachPartToItsKeys) {
  Store sav("SharedObject", make_memory_store_backend());
  DataItem data(sav);
  // Ownership has to start at an explicit 0. With the keys absent, the pickups would not count as
  // first ones and level 10 would get no credit.
  for (const char* part : {"head", "body", "hand"}) sav.set(std::string(part) + "_1", 0);
  test::FlushCounter flushes;
  data.add_wear_head(1, 10);
  data.add_wear_body(1, 10);
  data.add_wear_hand(1, 10);
  for (const char* part : {"head", "body", "hand"}) {
    EXPECT_EQ(sav.get(std::string(part) + "_1"), 1) << part;
    EXPECT_EQ(sav.get(std::string("collect_") + part + "_1"), 1) << part;
  }
  // Head, body and hand each add one to the same level, whose key was absent and so counts up from
  // nothing.
  EXPECT_EQ(sav.get("level_collect_10"), 3);
  EXPECT_EQ(flushes.count(), 3);
}

TEST(PartPickup, CreditedLevelOfARun) {
  // In boss mode only location 4 earns credit, for level 20. Locations 1 and 3 give 0, the value
  // with which a pickup credits no level.
  struct Case {
    int location;
    bool boss_mode;
    int level;
  };
  for (const Case& c :
       {Case{1, false, 1}, Case{20, false, 20}, Case{4, true, 20}, Case{1, true, 0}, Case{3, true, 0}}) {
    EXPECT_EQ(credited_level(c.location, c.boss_mode), c.level) << c.location << " " << c.boss_mode;
  }
}

TEST(LevelItems, ChestsFoxesAndCostumes) {
  // Levels count from 1 and the array from 0, hence the level - 1 below: the single 3 belongs to
  // level 15.
  const int chests[] = {2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2};
  const int foxes[] = {8, 10, 10, 10, 9, 10, 11, 10, 11, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 12};
  for (int level = 1; level <= 20; ++level) {
    EXPECT_EQ(got_chest_on_level(level), chests[level - 1]) << level;
    EXPECT_EQ(got_enemy_on_level(level), foxes[level - 1]) << level;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both ends, a fraction and NaN all answer 0 instead of reading outside the tables.
  for (double level : {0.0, 21.0, -1.0, 2.5, nan}) {
    EXPECT_EQ(got_chest_on_level(level), 0) << level;
    EXPECT_EQ(got_enemy_on_level(level), 0) << level;
  }

  // The level counts from 1 but the index from 0. Level 1 has 8 costumes, so index 7 gives outfit
  // 50 and index 8 gives 0, meaning none.
  struct Costume {
    double level, index;
    int outfit;
  };
  for (const Costume& c : {Costume{1, 0, 67}, Costume{1, 7, 50}, Costume{2, 0, 51}, Costume{20, 11, 110},
                           Costume{19, 8, 107}, Costume{1, 8, 0}, Costume{20, 12, 0}, Costume{1, -1, 0},
                           Costume{1, 0.5, 0}, Costume{21, 0, 0}, Costume{nan, 0, 0}}) {
    EXPECT_EQ(got_costumes_on_level(c.level, c.index), c.outfit) << c.level << " " << c.index;
  }
}

TEST(LevelItems, MapTotalsCountExistingPartsAndChests) {
  // Levels 3, 10 and 11 hold 27, 29 and 30: every part of their foxes can be collected.
  const int totals[] = {25, 27, 27, 29, 29, 30, 24, 27, 33, 29, 30, 28, 31, 29, 32, 29, 26, 30, 26, 30};
  // The totals are not simply three parts per fox plus chests. Level 1 would then have 8 * 3 + 2 =
  // 26, but 25 is expected, since only parts that exist count.
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(level_collect_total(level), totals[level - 1]) << level;
  EXPECT_EQ(level_collect_total(0), 0);
  EXPECT_EQ(level_collect_total(21), 0);
}

}  // namespace
}  // namespace mw::items
