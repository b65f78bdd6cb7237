/*
 * Builds the JSON dump of the item tables once and checks it from several sides. The shape comes
 * first: which tables exist, which ids they hold and which fields an outfit or superset row
 * carries. After that come the rule linking part flags to part stats, the rows just outside the
 * real outfit ids, and a few known values from other tables. The tests share one read-only dump,
 * so they can run in any order.
 */
#include "items/catalogue_dump.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mw::items {
namespace {

using nlohmann::json;

// The static local is built on the first call and then reused, so the dump is made once per
// process. Tests must look up existing keys only: operator[] on a const json does not insert a
// missing key, and such a lookup is undefined.
const json& catalogue() {
  static const json dump = dump_catalogue();
  return dump;
}

// Collecting names into a set makes comparisons independent of order, and equality fails for an
// extra key as well as for a missing one.
std::set<std::string> keys_of(const json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

// Both ends are included, and the ids become text because JSON object keys are strings: ids(1, 3)
// gives "1", "2" and "3".
std::set<std::string> ids(int first, int last) {
  std::set<std::string> out;
  for (int id = first; id <= last; ++id) out.insert(std::to_string(id));
  return out;
}

TEST(CatalogueDump, HasEveryTableWithEveryId) {
  const json& dump = catalogue();
  EXPECT_EQ(keys_of(dump),
            (std::set<std::string>{"outfits", "supersets", "projectile_frames", "level_outfits", "genres",
                                   "families", "chests", "map_totals"}));
  // Outfits deliberately run one past each end of the real ids 1 to 200, so the dump also records
  // what the lookups answer for 0 and 201.
  EXPECT_EQ(keys_of(dump["outfits"]), ids(0, 201));
  EXPECT_EQ(keys_of(dump["supersets"]), ids(1, 31));
  // Keys above the outfit ids belong to supersets, at 228 plus the superset number. The last
  // superset, 31, has key 259, so 260 is one past the end.
  EXPECT_EQ(keys_of(dump["projectile_frames"]), ids(0, 260));
  EXPECT_EQ(keys_of(dump["level_outfits"]), ids(1, 20));
  EXPECT_EQ(keys_of(dump["families"]), ids(1, 12));
  EXPECT_EQ(keys_of(dump["chests"]), ids(1, 20));
  EXPECT_EQ(keys_of(dump["map_totals"]), ids(1, 20));
  EXPECT_EQ(keys_of(dump["genres"]), (std::set<std::string>{"movie", "cartoon", "game", "anime", "comics"}));

  // Each row must have all 18 fields, even for ids 0 and 201. A value that does not exist
  // therefore appears as null, not as a missing key.
  const std::set<std::string> outfit_fields = {"head_ex",
                                               "body_ex",
                                               "hand_ex",
                                               "ch_without_weapon",
                                               "head",
                                               "body",
                                               "hand",
                                               "skill",
                                               "icon",
                                               "skill_text",
                                               "set_name",
                                               "attack_type_hand",
                                               "attack_type_set",
                                               "set_fly",
                                               "sound_set",
                                               "sound_hand",
                                               "frame_set",
                                               "frame_hand"};
  for (const auto& [id, outfit] : dump["outfits"].items()) EXPECT_EQ(keys_of(outfit), outfit_fields) << id;
  const std::set<std::string> superset_fields = {"base", "artifact",    "attack", "hp",    "speed",
                                                 "name", "attack_type", "fly",    "sound", "frame"};
  for (const auto& [id, superset] : dump["supersets"].items())
    EXPECT_EQ(keys_of(superset), superset_fields) << id;
}

TEST(CatalogueDump, PartsAreNullExactlyWhereTheyDoNotExist) {
  for (const auto& [id, outfit] : catalogue()["outfits"].items()) {
    SCOPED_TRACE(id);
    // The flag's name is the part's name plus "_ex", so "head" is checked against "head_ex". Only
    // a flag of 1 calls for four stats; with any other value the part must be null.
    for (const char* part : {"head", "body", "hand"}) {
      const json& stats = outfit[part];
      if (outfit[std::string(part) + "_ex"] == 1) {
        // A failed ASSERT leaves the test at once, so the rows after it go unchecked, while a
        // failed EXPECT lets the loop go on.
        ASSERT_TRUE(stats.is_array()) << part;
        EXPECT_EQ(stats.size(), 4u) << part;
      } else {
        EXPECT_TRUE(stats.is_null()) << part;
      }
    }
  }
  // The loop above would also pass if each flag were 0 and each part null. These fixed rows pin
  // real stats and real gaps for all three parts.
  const json& outfits = catalogue()["outfits"];
  EXPECT_EQ(outfits["1"]["head"], json::array({8, 3, 8, 2}));
  EXPECT_EQ(outfits["59"]["head"], json::array({15, 3, 10, 3}));
  EXPECT_TRUE(outfits["24"]["body"].is_null());
  EXPECT_TRUE(outfits["66"]["head"].is_null());
  EXPECT_TRUE(outfits["140"]["hand"].is_null());
}

TEST(CatalogueDump, EdgeIdsShowTheDefaults) {
  const json& outfits = catalogue()["outfits"];
  // These 15 fields agree for ids 0 and 201. The other three, the hand attack type and the two
  // sounds, differ and are checked one by one below.
  const json none_at_all = {{"head_ex", 0},
                            {"body_ex", 0},
                            {"hand_ex", 0},
                            {"ch_without_weapon", 0},
                            {"head", nullptr},
                            {"body", nullptr},
                            {"hand", nullptr},
                            {"skill", 0},
                            {"icon", 13},
                            {"skill_text", "without skills"},
                            {"set_name", "just a cat"},
                            {"set_fly", 1},
                            {"attack_type_set", 4},
                            {"frame_set", 74},
                            {"frame_hand", 74}};
  for (const char* id : {"0", "201"}) {
    SCOPED_TRACE(id);
    for (const auto& [field, value] : none_at_all.items()) EXPECT_EQ(outfits[id][field], value) << field;
  }
  // No weapon is a fist; past the end there is no family at all.
  EXPECT_EQ(outfits["0"]["attack_type_hand"], 1);
  EXPECT_EQ(outfits["0"]["sound_set"], 30);
  EXPECT_EQ(outfits["0"]["sound_hand"], 30);
  EXPECT_EQ(outfits["201"]["attack_type_hand"], 2);
  // A sound lookup without a result is dumped as null, which keeps it apart from the real sound 30
  // of id 0.
  EXPECT_TRUE(outfits["201"]["sound_set"].is_null());
  EXPECT_TRUE(outfits["201"]["sound_hand"].is_null());

  const json& frames = catalogue()["projectile_frames"];
  // Key 229 is superset 1 (228 + 1), a valid key that still shows the default picture 33. Key 236
  // is superset 8 and has its own picture, 24.
  for (const char* key : {"0", "201", "229", "260"}) EXPECT_EQ(frames[key], 33) << key;
  EXPECT_EQ(frames["236"], 24);
}

TEST(CatalogueDump, SupersetsAndListsCarryTheirRows) {
  const json& dump = catalogue();
  // The name is read from superset 8's row, so this checks that both supersets share one name
  // without pinning its text.
  EXPECT_EQ(dump["supersets"]["9"], (json{{"base", 155},
                                          {"artifact", 7},
                                          {"attack", 20},
                                          {"hp", 13},
                                          {"speed", 21},
                                          {"name", dump["supersets"]["8"]["name"]},
                                          {"attack_type", 4},
                                          {"fly", 1},
                                          {"sound", 26},
                                          {"frame", 29}}));
  // JSON arrays compare by position, so the order of the outfits within a level counts too.
  EXPECT_EQ(dump["level_outfits"]["1"], json::array({67, 3, 117, 116, 115, 6, 7, 50}));
  EXPECT_EQ(dump["chests"]["15"], 3);
  EXPECT_EQ(dump["map_totals"]["11"], 30);
  EXPECT_EQ(dump["genres"]["comics"].size(), 24u);
  EXPECT_EQ(dump["families"]["2"].size(), 22u);
}

}  // namespace
}  // namespace mw::items
