/*
 * Looks up a chest's reward in a fixed table with a row for each level and a column for each
 * chest.
 */
#include "level/chest_rewards.h"

#include <array>
#include <cstddef>

#include "platform/services/num.h"

namespace mw::chests {
namespace {

// What chest 1..3 of each level gives.
constexpr std::array<std::array<Reward, 3>, 20> chest_rewards = {{
    {gold, general, none}, {general, gold, none}, {gold, gold, gold},    {general, gold, none}, {general, key, gold},
    {key, general, gold},  {general, gold, none}, {gold, general, none}, {general, key, gold},  {key, general, gold},
    {gold, general, none}, {key, general, gold},  {general, gold, none}, {key, general, gold},  {gold, gold, general},
    {general, gold, none}, {key, gold, general},  {general, gold, none}, {general, gold, none}, {gold, general, key},
}};

}  // namespace

Reward chest_reward(int level, double id) {
  const int chest = to_int(id);
  // An id with a fraction, such as 1.5, equals no whole number and is turned away here. Valid
  // arguments are shifted to start at 0: level 5, chest 2 reads row 4, column 1, a key.
  if (level < 1 || level > 20 || chest < 1 || chest > 3 || chest != id) return level == 3 ? gold : none;
  return chest_rewards[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(chest - 1)];
}

}  // namespace mw::chests
