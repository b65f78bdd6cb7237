/*
 * Pins down the JSON that store_to_json makes of a save store, first as exact text for chosen
 * numbers and for an empty store, then by parsing a whole new game back and comparing it key by
 * key.
 */
#include "shell/store_dump.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "save/save_store.h"

namespace mw {
namespace {

Store make_store() { return Store(std::string(save_store_name), make_memory_store_backend()); }

TEST(StoreDump, WholeNumbersAsIntegersOthersExactNonFiniteAsNamedStrings) {
  Store store = make_store();
  store.set("level_1", 1);
  store.set("map_pos_x", -18);
  // 2^53 times 4 is 2^55: whole, yet expected in exponent form, unlike the small integers.
  store.set("big", 9007199254740992.0 * 4);
  store.set("cat_0_hp_next", 25 * 1.2 * 1.2 * 1.2);
  store.set("nan", std::numeric_limits<double>::quiet_NaN());
  store.set("inf", std::numeric_limits<double>::infinity());
  store.set("minus_inf", -std::numeric_limits<double>::infinity());
  EXPECT_EQ(store_to_json(store).dump(),
            R"({"big":3.602879701896397e+16,"cat_0_hp_next":43.199999999999996,"inf":"Infinity",)"
            R"("level_1":1,"map_pos_x":-18,"minus_inf":"-Infinity","nan":"NaN"})");
}

TEST(StoreDump, AnEmptyStoreIsAnEmptyObject) {
  Store store = make_store();
  EXPECT_EQ(store_to_json(store).dump(), "{}");
}

TEST(StoreDump, ANewGameReadsBackExactly) {
  Store store = make_store();
  new_game(store);
  double next = 25;
  // Forty roundings leave a value that only a full-precision dump gives back exactly.
  for (int level_up = 0; level_up < 40; ++level_up) next *= 1.2;
  store.set("cat_3_speed_next", next);

  const auto parsed = nlohmann::json::parse(store_to_json(store).dump());
  // Equal sizes rule out extra keys, which the loop over the store would not notice.
  ASSERT_EQ(parsed.size(), store.data().size());
  for (const auto& [key, value] : store.data())
    EXPECT_EQ(parsed.at(key).get<double>(), value) << key;
}

}  // namespace
}  // namespace mw
