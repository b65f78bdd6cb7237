// Reading the remote config's values: texts, flags and leading integers from any JSON type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/config_values.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// One value with its three readings, which are independent: a value may give a text and a number
// and still be no flag.
struct ValueCase {
  std::string name;
  nlohmann::json value;  // discarded: the key is missing
  std::string text;
  bool flag;
  std::int32_t integer;
};

class ConfigValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConfigValueTest, ReadsEveryTypeSafely) {
  const ValueCase& c = GetParam();
  nlohmann::json object = nlohmann::json::object();
  // A discarded value is left out of the object, so the lookup meets an absent key and not a key
  // with an odd value.
  if (!c.value.is_discarded()) object["k"] = c.value;
  const nlohmann::json* v = host::member(&object, "k");
  EXPECT_EQ(host::config_text(v), c.text);
  EXPECT_EQ(host::config_flag(v), c.flag);
  EXPECT_EQ(host::config_int(v), c.integer);
}

const nlohmann::json missing = nlohmann::json(nlohmann::json::value_t::discarded);

// The flag is true for the text "true" alone, and a JSON true gives no text either. Integers drop
// the fraction, so 3.9 gives 3. A text is read up to the first character that doesn't fit: "1e2"
// gives 1 and "0x10" gives 0, while the number 1e2 gives 100. Values beyond 32 bits stop at the
// nearest limit, so 1e300 gives INT32_MAX. In the last two cases the JSON library takes a braced
// list of pairs that start with a text as an object, and any other list as an array.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigValueTest,
    ::testing::Values(ValueCase{"missing", missing, "", false, 0}, ValueCase{"null", nullptr, "", false, 0},
                      ValueCase{"text", "abc", "abc", false, 0}, ValueCase{"true_text", "true", "true", true, 0},
                      ValueCase{"json_true", true, "", false, 0}, ValueCase{"integer", 50, "50", false, 50},
                      ValueCase{"whole_float", 50.0, "50", false, 50}, ValueCase{"fraction", 3.9, "3.9", false, 3},
                      ValueCase{"exponent_number", 1e2, "100", false, 100}, ValueCase{"exponent_text", "1e2", "1e2", false, 1},
                      ValueCase{"hex_text", "0x10", "0x10", false, 0}, ValueCase{"fraction_text", "3.9", "3.9", false, 3},
                      ValueCase{"leading_space", " 7", " 7", false, 7}, ValueCase{"plus", "+4", "+4", false, 4},
                      ValueCase{"minus", "-5", "-5", false, -5}, ValueCase{"trailing_letters", "12abc", "12abc", false, 12},
                      ValueCase{"huge_text", "99999999999999999999", "99999999999999999999", false, INT32_MAX},
                      ValueCase{"huge_negative_text", "-99999999999", "-99999999999", false, INT32_MIN},
                      ValueCase{"huge_number", 1e300, "1e+300", false, INT32_MAX},
                      ValueCase{"huge_unsigned", 18446744073709551615ull, "18446744073709551615", false, INT32_MAX},
                      ValueCase{"object", {{"a", 1}}, "", false, 0}, ValueCase{"array", {1, 2}, "", false, 0}),
    CaseName());

// The "0" is a key and not an index, so an array has no such member. A null parent gives null
// again, which lets lookups be nested without a check between them.
TEST(ConfigMemberTest, OnlyObjectsHaveMembers) {
  const nlohmann::json array = {1, 2};
  EXPECT_EQ(host::member(&array, "0"), nullptr);
  EXPECT_EQ(host::member(nullptr, "k"), nullptr);
}

}  // namespace
}  // namespace mw::test
