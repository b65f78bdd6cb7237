/*
 * Checks display_key_code against two tables that pair an SDL key symbol with the code the game
 * expects, where 0 means the key has none.
 */
#include "platform/sdl/key_codes.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// SDL key symbol values: printable keys are their characters, the others are scan codes
// with bit 30 set.
constexpr std::int32_t scan(std::int32_t scancode) { return scancode | (1 << 30); }

struct KeyCase {
  const char* key;
  std::int32_t sdl;
  int code;
};

TEST(KeyCodes, MapsTheKeysTheGameReads) {
  // Letters give their upper-case code: 'a' is 97 and yields 65. On the keypad, scan codes 89 to
  // 97 yield 97 to 105, but 0 comes after 9 there, so 98 yields 96.
  const KeyCase cases[] = {
      {"up", scan(82), 38},      {"down", scan(81), 40},  {"left", scan(80), 37},   {"right", scan(79), 39},
      {"a", 'a', 65},            {"m", 'm', 77},          {"z", 'z', 90},           {"0", '0', 48},
      {"9", '9', 57},            {"space", ' ', 32},      {"enter", '\r', 13},      {"keypad enter", scan(88), 13},
      {"escape", 27, 27},        {"backspace", '\b', 8},  {"tab", '\t', 9},         {"left shift", scan(225), 16},
      {"right ctrl", scan(228), 17}, {"keypad 0", scan(98), 96}, {"keypad 1", scan(89), 97},
      {"keypad 9", scan(97), 105}, {"F1", scan(58), 112},  {"F12", scan(69), 123},   {"delete", 127, 46},
      {"comma", ',', 188},       {"quote", '\'', 222},
  };
  for (const auto& c : cases) EXPECT_EQ(display_key_code(c.sdl), c.code) << c.key;
}

TEST(KeyCodes, KeysWithoutACodeGiveZero) {
  // Near misses: 'A' is 65, which is a valid result but not a valid input, and -5 also has bit 30
  // set.
  const KeyCase cases[] = {
      {"unknown", 0, 0},       {"upper-case A (never a key symbol)", 'A', 0},
      {"F13", scan(104), 0},   {"mute", scan(127), 0},
      {"negative", -5, 0},     {"beyond z", 'z' + 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(display_key_code(c.sdl), c.code) << c.key;
}

}  // namespace
}  // namespace mw
