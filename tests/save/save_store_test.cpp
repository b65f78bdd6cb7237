/*
 * Checks the save rules that sit on top of Store: the table of new-game defaults, the spelling of
 * keys, reads of absent or non-finite numbers, and when a save may be resumed or must be copied
 * before it is reset. Plain cases run on a memory store. Where the persisted result matters,
 * DeviceBackend writes into a Device the test still holds, and CopyingBackend records requests for
 * a copy. Trace lines give a second view: "save" lines count flushes and "log" lines show what the
 * player's log would say.
 */
#include "save/save_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/trace.h"
#include "tests/support/trace_capture.h"

namespace mw {
namespace {

// NaN compares unequal even to itself, so a stored NaN can't be checked with a plain equality
// against this constant.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Store make_store() { return Store(std::string(save_store_name), make_memory_store_backend()); }

// The device side of a store, visible to the test: what was last persisted.
struct Device {
  // Also the starting save: load() hands it to the store, so a test fills it before it constructs
  // the Store.
  Store::Data persisted;
  // Counts calls of write(), not keys: a batch of 2067 changes adds one.
  int writes = 0;
};

class DeviceBackend final : public StoreBackend {
 public:
  // The store owns the backend, so the Device is shared: the test can still look at it while the
  // store holds the backend.
  explicit DeviceBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {}
  Store::Data load() override { return device_->persisted; }
  // Takes a set of changes, not a whole save. A value replaces the key's number, an empty optional
  // erases the key, and a key that isn't named stays as it was: {level_7: 0} applied over
  // {levels_passed: 6} leaves both.
  bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) override {
    ++device_->writes;
    for (const auto& [key, value] : changes) {
      if (value)
        device_->persisted.insert_or_assign(key, *value);
      else
        device_->persisted.erase(key);
    }
    return true;
  }

 private:
  std::shared_ptr<Device> device_;
};

// Counts the flushes of the stores by their trace lines while it lives.
class FlushCounter {
 public:
  FlushCounter() {
    // The sink holds a pointer to this object, so the counter must stay alive and in place while
    // the sink is set. A line without "ev" reads as an empty string and isn't counted.
    trace::set_sink([this](const std::string& line) {
      if (nlohmann::json::parse(line).value("ev", "") == "save") ++flushes;
    });
  }
  // Without this a later trace line would call into a destroyed counter. It leaves an empty sink
  // and doesn't bring back an earlier one.
  ~FlushCounter() { trace::set_sink({}); }
  int flushes = 0;
};

TEST(SaveStoreSchema, EveryFamilyHasItsKeyCountAndTheTotalIs2067) {
  struct Family {
    const char* pattern;
    int keys;
  };
  // The counts are products of the ranges: 4 cats x 3 stats x 5 fields = 60, 21 levels x 4 chests
  // = 84, and 3 prefixes (none, see_, collect_) x 3 parts x 200 = 1800. A new key needs its
  // family's count and the total changed together.
  const std::vector<Family> families = {
      {R"(gift_[1-4])", 4},
      {R"(game_ex|ticket_general|ticket_gold|map_pos_x|map_pos_y)", 5},
      {R"(tuto([1-9]|1[01]))", 11},
      {R"(cat[0-3]_(points_exp|set|set_2|set_aby|set_2_type))", 20},
      {R"(cat_[0-3]_(head|body|hand))", 12},
      {R"(cat_[0-3]_(attack|hp|speed)_(next|ex|upg|wear|wear_ar))", 60},
      {R"(level_([1-9]|1[0-9]|2[01]))", 21},
      {R"(level_collect_([1-9]|1[0-9]|2[01]))", 21},
      {R"(level_boss_(dead_)?[1-4])", 8},
      {R"((see_|collect_)?(head|body|hand)_([1-9]|[1-9][0-9]|1[0-9][0-9]|200))", 1800},
      {R"(chest_([1-9]|1[0-9]|2[01])_[1-4])", 84},
      {R"(artifact_([1-9]|1[0-9]|2[01]))", 21},
  };
  const auto& defaults = new_game_defaults();
  std::set<std::string> unique;
  int sum = 0;
  for (const auto& family : families) {
    // The whole key must match, so level_collect_3 isn't counted among the level_N keys.
    std::regex re(family.pattern);
    int found = 0;
    for (const auto& [key, value] : defaults)
      if (std::regex_match(key, re)) ++found;
    EXPECT_EQ(found, family.keys) << family.pattern;
    // Adds the expected count, not the found one. As no key fits two patterns, a total equal to
    // defaults.size() means that no key lies outside the families.
    sum += family.keys;
  }
  // Family counts alone would miss a key written twice in place of another: gift_1 twice and no
  // gift_2 still makes 4. The set folds the pair into one and its size gives it away.
  for (const auto& [key, value] : defaults) unique.insert(key);
  EXPECT_EQ(sum, 2067);
  EXPECT_EQ(defaults.size(), 2067u);
  EXPECT_EQ(unique.size(), defaults.size()) << "a key is written twice";
}

TEST(SaveStoreSchema, KeysAreLowerCaseWordsAndWholeNumbers) {
  // Refuses a number written with a point or a sign, such as level_7.0 or level_-1, and two
  // underscores in a row.
  const std::regex plain("[a-z]+(_?[a-z0-9]+)*");
  for (const auto& [key, value] : new_game_defaults())
    EXPECT_TRUE(std::regex_match(key, plain)) << key;
}

TEST(SaveStoreSchema, KeyBuildersJoinPrefixesAndWholeNumbers) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // The million must come out as digits, not as 1e+06. Cats have two spellings: cat0_ for points
  // and sets, cat_0_ for worn parts and stats. A mix-up would name a different key, which reads as
  // absent.
  const std::vector<Case> cases = {
      {level_key(7), "level_7"},
      {level_key(1000000), "level_1000000"},
      {level_collect_key(21), "level_collect_21"},
      {level_boss_key(4), "level_boss_4"},
      {level_boss_dead_key(1), "level_boss_dead_1"},
      {chest_key(12, 2), "chest_12_2"},
      {chest_key(3, 2), "chest_3_2"},
      {gift_key(4), "gift_4"},
      {tuto_key(11), "tuto11"},
      {artifact_key(21), "artifact_21"},
      {part_key(PartSlot::head, 12), "head_12"},
      {see_key(PartSlot::body, 200), "see_body_200"},
      {collect_key(PartSlot::hand, 1), "collect_hand_1"},
      {cat_key(0, CatField::set), "cat0_set"},
      {cat_key(3, CatField::points_exp), "cat3_points_exp"},
      {cat_key(2, CatField::set_2_type), "cat2_set_2_type"},
      {cat_key(1, CatField::set_aby), "cat1_set_aby"},
      {cat_wear_key(0, PartSlot::head), "cat_0_head"},
      {cat_wear_key(3, PartSlot::hand), "cat_3_hand"},
      {cat_stat_key(0, CatStat::attack, CatStatField::upg), "cat_0_attack_upg"},
      {cat_stat_key(3, CatStat::hp, CatStatField::wear_ar), "cat_3_hp_wear_ar"},
      {cat_stat_key(1, CatStat::speed, CatStatField::next), "cat_1_speed_next"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(NewGame, WritesTheDefaultOfEachFamily) {
  struct Case {
    const char* key;
    double value;
  };
  const std::vector<Case> cases = {
      {"gift_1", 1}, {"gift_2", 1}, {"gift_4", 1},
      {"game_ex", 0}, {"ticket_general", 0}, {"ticket_gold", 0},
      {"tuto1", 1}, {"tuto6", 1}, {"tuto8", 1}, {"tuto11", 1},
      {"map_pos_x", -18}, {"map_pos_y", 2},
      {"cat0_points_exp", 0}, {"cat1_set_aby", 0}, {"cat2_set", 0}, {"cat3_set_2", 0},
      {"cat3_set_2_type", 0},
      {"cat_0_head", 0}, {"cat_2_body", 0}, {"cat_3_hand", 0},
      {"cat_0_attack_next", 25}, {"cat_2_hp_next", 25}, {"cat_3_speed_next", 25},
      {"cat_0_attack_upg", 10}, {"cat_1_hp_upg", 10}, {"cat_3_speed_upg", 10},
      {"cat_0_attack_ex", 0}, {"cat_2_hp_ex", 0}, {"cat_3_speed_ex", 0},
      {"cat_0_hp_wear", 0}, {"cat_3_speed_wear", 0},
      {"cat_0_attack_wear_ar", 0}, {"cat_3_speed_wear_ar", 0},
      {"level_1", 1}, {"level_2", 0}, {"level_11", 0}, {"level_20", 0}, {"level_21", 0},
      {"level_collect_1", 0}, {"level_collect_11", 0}, {"level_collect_21", 0},
      {"level_boss_1", 0}, {"level_boss_4", 0}, {"level_boss_dead_1", 0}, {"level_boss_dead_4", 0},
      {"head_1", 0}, {"head_100", 0}, {"head_200", 0},
      {"body_1", 0}, {"body_100", 0}, {"body_200", 0},
      {"hand_1", 0}, {"hand_100", 0}, {"hand_200", 0},
      {"see_head_1", 0}, {"see_body_100", 0}, {"see_hand_200", 0},
      {"collect_head_1", 0}, {"collect_body_100", 0}, {"collect_hand_200", 0},
      {"chest_1_1", 1}, {"chest_12_2", 1}, {"chest_20_3", 1}, {"chest_21_4", 1},
      {"artifact_1", 0}, {"artifact_11", 0}, {"artifact_21", 0},
  };
  Store store = make_store();
  new_game(store);
  EXPECT_EQ(store.data().size(), 2067u);
  for (const auto& c : cases) {
    // Stops the test on a missing key, because the next line dereferences what get() returns.
    ASSERT_TRUE(store.has(c.key)) << c.key;
    EXPECT_EQ(*store.get(c.key), c.value) << c.key;
  }
}

TEST(NewGame, WritesNothingOutsideTheRanges) {
  // Mostly the nearest neighbours of each range, such as level_0 and level_22 around 1 to 21. The
  // last two are counters that a new game doesn't own.
  const std::vector<const char*> outside = {
      "level_0",  "level_22", "level_collect_0", "level_boss_5", "chest_1_5", "chest_22_1",
      "chest_0_1", "head_0",  "hand_201",        "see_body_0",   "artifact_0", "artifact_22",
      "gift_5",   "tuto0",    "tuto12",          "cat4_set",     "cat_4_head", "cat_4_hp_upg",
      "levels_passed", "killed_pirates",
  };
  Store store = make_store();
  new_game(store);
  for (const char* key : outside) EXPECT_FALSE(store.has(key)) << key;
}

TEST(NewGame, PersistsEveryDefaultWithOneFlush) {
  auto device = std::make_shared<Device>();
  Store store(std::string(save_store_name), std::make_unique<DeviceBackend>(device));
  // Created after the store, so lines traced while the store opens aren't counted.
  FlushCounter counter;
  new_game(store);
  EXPECT_EQ(counter.flushes, 1);
  EXPECT_EQ(device->writes, 1);
  // Compares the whole map, so an extra key on the device fails as surely as a missing one.
  Store::Data expected(new_game_defaults().begin(), new_game_defaults().end());
  EXPECT_EQ(device->persisted, expected);
}

TEST(NewGame, OverwritesAnOldSaveAndKeepsKeysItDoesNotOwn) {
  auto device = std::make_shared<Device>();
  // A played save: 16 keys that a new game owns, all away from their defaults, and two counters
  // that it doesn't. The flags game_ex 1 and tuto8 3 would allow a resume before the reset.
  device->persisted = {
      {"game_ex", 1},          {"tuto8", 3},       {"tuto1", 2},
      {"level_7", 1},          {"level_boss_2", 1}, {"chest_3_2", 2},
      {"head_12", 1},          {"see_head_12", 1}, {"collect_head_12", 2},
      {"cat_0_hp_upg", 13},    {"cat_0_hp_next", 25 * 1.2 * 1.2 * 1.2},
      {"cat2_points_exp", 740}, {"ticket_gold", 3}, {"artifact_5", 1},
      {"map_pos_x", -600},      {"gift_3", 2},
      {"levels_passed", 6},    {"killed_pirates", 41},
  };
  Store store(std::string(save_store_name), std::make_unique<DeviceBackend>(device));
  FlushCounter counter;
  new_game(store);
  EXPECT_EQ(counter.flushes, 1);
  for (const auto& [key, value] : new_game_defaults()) EXPECT_EQ(*store.get(key), value) << key;
  EXPECT_EQ(device->persisted.at("levels_passed"), 6);
  EXPECT_EQ(device->persisted.at("killed_pirates"), 41);
  // 2067 defaults plus the two counters kept.
  EXPECT_EQ(device->persisted.size(), 2069u);
  EXPECT_EQ(device->persisted.at("level_7"), 0);
  EXPECT_FALSE(can_resume(store));
}

TEST(SaveReading, AbsentKeysEqualNoNumberAndReadsCreateNothing) {
  Store store = make_store();
  store.set("zero", 0);
  store.set("bad", nan);
  struct Case {
    const char* key;
    double value;
    bool equal;
  };
  // An absent key equals nothing, not even 0, and a stored NaN doesn't equal NaN.
  const std::vector<Case> cases = {
      {"absent", 0, false}, {"absent", 1, false}, {"absent", nan, false},
      {"zero", 0, true},    {"zero", 1, false},   {"bad", nan, false},
  };
  for (const auto& c : cases) EXPECT_EQ(save_equals(store, c.key, c.value), c.equal) << c.key;
  EXPECT_EQ(save_number_or(store, "absent", 7), 7);
  EXPECT_EQ(save_number_or(store, "zero", 7), 0);
  // An absent flag isn't the same as not_yet, which is stored as 1.
  EXPECT_FALSE(tuto_is(store, 8, TutoState::not_yet));
  // Still just "zero" and "bad": the reads above inserted no key.
  EXPECT_EQ(store.data().size(), 2u);
}

TEST(SaveReading, IntReadsNeverLeaveTheIntRange) {
  Store store = make_store();
  struct Case {
    std::optional<double> stored;
    int fallback;
    int expected;
  };
  // The fallback serves an absent key only. Fractions are cut toward zero (12.7 to 12, -3.9 to
  // -3), while NaN and the infinities give 0 and not the fallback 5; casting those to int would be
  // undefined.
  const std::vector<Case> cases = {
      {std::nullopt, 5, 5}, {12.7, 5, 12}, {-3.9, 5, -3}, {nan, 5, 0},
      {inf, 5, 0},          {-inf, 5, 0},  {0, 5, 0},
  };
  for (const auto& c : cases) {
    // The cases share one store and key, so an absent case has to remove what an earlier one
    // stored.
    if (c.stored)
      store.set("v", *c.stored);
    else
      store.remove("v");
    EXPECT_EQ(save_int_or(store, "v", c.fallback), c.expected);
  }
}

TEST(SaveReading, AddCountsAnAbsentKeyAsZero) {
  Store store = make_store();
  save_add(store, killed_pirates_key, 1);
  EXPECT_EQ(*store.get(killed_pirates_key), 1);
  save_add(store, killed_pirates_key, 1);
  EXPECT_EQ(*store.get(killed_pirates_key), 2);
  // There is no floor at zero: absent counts as 0, and adding -1 stores -1.
  save_add(store, "ticket_general", -1);
  EXPECT_EQ(*store.get("ticket_general"), -1);
}

TEST(TutorialFlags, ReadAndWriteTheirThreeStates) {
  Store store = make_store();
  new_game(store);
  EXPECT_TRUE(tuto_is(store, 6, TutoState::not_yet));
  set_tuto(store, 6, TutoState::shown);
  EXPECT_EQ(*store.get("tuto6"), 2);
  EXPECT_TRUE(tuto_is(store, 6, TutoState::shown));
  EXPECT_FALSE(tuto_is(store, 6, TutoState::finished));
  set_tuto(store, 11, TutoState::finished);
  EXPECT_EQ(*store.get("tuto11"), 3);
  // Flags are compared as stored, without rounding: cut to an int, 2.5 would pass for shown.
  store.set("tuto7", 2.5);
  for (TutoState s : {TutoState::not_yet, TutoState::shown, TutoState::finished})
    EXPECT_FALSE(tuto_is(store, 7, s));
}

TEST(Resume, OnlyAStartedGameWithTheTutorialChainFinished) {
  struct Case {
    std::optional<double> game_ex;
    std::optional<double> tuto8;
    bool started;
    bool resume;
  };
  // Both flags must match exactly, game_ex 1 and tuto8 3. A game_ex of 2 doesn't even count as
  // started.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, false, false},  // fresh device
      {std::nullopt, 3, false, false},
      {1, std::nullopt, true, false},
      {1, 3, true, true},
      {1, 2, true, false},  // gym visited, map not yet seen again
      {1, 1, true, false},
      {0, 3, false, false},  // cleared
      {2, 3, false, false},
      {nan, 3, false, false},
      {1, nan, true, false},
  };
  for (const auto& c : cases) {
    Store store = make_store();
    if (c.game_ex) store.set("game_ex", *c.game_ex);
    if (c.tuto8) store.set("tuto8", *c.tuto8);
    EXPECT_EQ(game_started(store), c.started);
    EXPECT_EQ(can_resume(store), c.resume);
  }
}

// Keeps a copy on request, as a store with a file does, and remembers what it was asked.
class CopyingBackend final : public StoreBackend {
 public:
  // Holds a reference, so the vector must outlive the store that owns this backend.
  explicit CopyingBackend(std::vector<std::string>& copies) : copies_(copies) {}
  Store::Data load() override { return {}; }
  bool write(const std::map<std::string, std::optional<double>, std::less<>>&) override { return true; }
  // The returned name is what the log line quotes after "kept as".
  std::string keep_copy(std::string_view suffix) override {
    copies_.push_back("SharedObject.sqlite" + std::string(suffix));
    return copies_.back();
  }

 private:
  std::vector<std::string>& copies_;
};

// Play's new game over a damaged flag keeps the save before it; an ordinary unfinished chain
// resets as before, without a copy.
TEST(StartNewGame, KeepsACopyOfTheSaveOnlyWhenANewGameFlagIsDamaged) {
  struct Case {
    std::optional<double> game_ex;
    std::optional<double> tuto8;
    const char* logged;  // the damage the log line names; empty: no copy, no line
  };
  // Whole, in-range values are ordinary: 0 or 1 for game_ex, 1 to 3 for tuto8, or no key at all.
  // Zero is thus fine for game_ex but damage for tuto8.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, ""},  // fresh device
      {1, 1, ""},
      {1, 2, ""},
      {0, 3, ""},
      {1, std::nullopt, ""},
      {std::nullopt, 2, ""},
      {1, 0.5, "tuto8 holds 0.5"},
      {1, nan, "tuto8 holds NaN"},
      {1, -1, "tuto8 holds -1"},
      {1, 4, "tuto8 holds 4"},
      {1, 0, "tuto8 holds 0"},
      {0.5, 3, "game_ex holds 0.5"},
      {nan, 2, "game_ex holds NaN"},
      {-1, 1, "game_ex holds -1"},
      {2, 3, "game_ex holds 2"},
      {-inf, std::nullopt, "game_ex holds -Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    // Declared before the store, so it is destroyed after the backend that refers to it.
    std::vector<std::string> copies;
    test::TraceCapture trace;
    trace.start();
    Store store(std::string(save_store_name), std::make_unique<CopyingBackend>(copies));
    if (c.game_ex) store.set(game_ex_key, *c.game_ex);
    if (c.tuto8) store.set(tuto_key(8), *c.tuto8);
    start_new_game(store);
    trace.stop();
    const test::TraceLines logs = trace.of_kind("log");
    // new_game alone leaves game_ex at 0; here it ends at 1, so the game counts as started, but
    // tuto8 at 1 keeps it from being resumed yet.
    EXPECT_TRUE(save_equals(store, game_ex_key, 1));
    EXPECT_TRUE(save_equals(store, tuto_key(8), 1));
    if (std::string(c.logged).empty()) {
      EXPECT_TRUE(copies.empty());
      EXPECT_TRUE(logs.empty());
      continue;
    }
    EXPECT_EQ(copies, std::vector<std::string>{"SharedObject.sqlite.before-new-game"});
    // Guards logs[0] below, and holds the damage and the copy to a single line.
    ASSERT_EQ(logs.size(), 1u);
    const std::string text = logs[0].at("text");
    EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    EXPECT_NE(text.find("kept as SharedObject.sqlite.before-new-game"), std::string::npos) << text;
  }
}

TEST(StartNewGame, SaysSoInOneLineWhenTheSaveHasNoFileToCopy) {
  test::TraceCapture trace;
  trace.start();
  Store store = make_store();
  // Damaged, so a copy is wanted, but the memory store has none to give.
  store.set(tuto_key(8), 0.5);
  start_new_game(store);
  trace.stop();
  const test::TraceLines logs = trace.of_kind("log");
  ASSERT_EQ(logs.size(), 1u);
  const std::string text = logs[0].at("text");
  EXPECT_NE(text.find("no copy of the save could be kept"), std::string::npos) << text;
}

// Either flag among the dropped rows, at any place in the list, selects the suffix that
// start_new_game uses. Other rows, even tuto7, and an empty list give an empty suffix.
TEST(StartNewGame, TheCopyBeforeDroppingANewGameFlagIsPlaysCopy) {
  EXPECT_EQ(copy_for_dropped_save_rows({"level_3", "tuto8"}), ".before-new-game");
  EXPECT_EQ(copy_for_dropped_save_rows({"game_ex"}), ".before-new-game");
  EXPECT_EQ(copy_for_dropped_save_rows({"tuto7", "level_3"}), "");
  EXPECT_EQ(copy_for_dropped_save_rows({}), "");
}

}  // namespace
}  // namespace mw
