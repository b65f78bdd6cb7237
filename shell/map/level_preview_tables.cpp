/*
 * Answers the level preview's lookups from two constant tables: the skill icons of a level and the
 * chest shown in a slot. The icon count and the single icon both come from arr_aby_level, so its
 * range check covers them too.
 */
#include "shell/map/level_preview_tables.h"

#include <array>
#include <vector>

#include "items/skills.h"
#include "save/game_counts.h"

namespace mw {
namespace {

// Families: 1 lock, 3 see, 4 see-empty, 5 teleport, 8 wall.
const std::array<std::vector<int>, level_count> needed_abilities = {{
    {8, 5}, {8},    {3},    {4, 8}, {3, 1},     // levels 1-5
    {4, 1}, {8, 5}, {4, 8}, {8, 1}, {5, 3, 1},  // levels 6-10
    {4, 5}, {5, 1}, {3, 4}, {1, 3}, {8, 3, 5},  // levels 11-15
    {4, 5}, {1, 3}, {5, 4}, {8},    {1, 3, 4},  // levels 16-20
}};

struct FixedChestSlots {
  int level;
  std::array<int, 2> chests;
};
// Levels with two one-time chests whose key chest has id 1 or 2.
constexpr std::array<FixedChestSlots, 7> fixed_chest_slots = {{
    {5, {1, 3}},
    {6, {2, 3}},
    {9, {1, 3}},
    {10, {2, 3}},
    {12, {2, 3}},
    {14, {2, 3}},
    {17, {2, 3}},
}};

// Levels count from 1 but the table from 0; this check must come before the level - 1 index.
bool is_level(int level) { return level >= 1 && level <= level_count; }
}  // namespace

std::span<const int> arr_aby_level(int level) {
  if (!is_level(level)) return {};
  // The span views the constant table, so it stays valid after the call.
  return needed_abilities[static_cast<std::size_t>(level - 1)];
}

// Level 10 lists three icons and gives frame 4; a level out of range has none and gives frame 1.
int got_aby_on_level(int level) { return static_cast<int>(arr_aby_level(level).size()) + 1; }

int got_aby_on_level_arr(int level, int index) {
  std::span<const int> icons = arr_aby_level(level);
  if (index < 0 || index >= static_cast<int>(icons.size())) return items::no_skill_icon;
  return icons[static_cast<std::size_t>(index)];
}

// On level 5, slots 1 and 2 show chests 1 and 3; on level 6 they show 2 and 3. A level without an
// entry, or a slot beyond the two listed, gets its own number back.
int chest_in_slot(int level, int slot) {
  for (const FixedChestSlots& fixed : fixed_chest_slots)
    if (fixed.level == level && slot >= 1 && slot <= static_cast<int>(fixed.chests.size()))
      return fixed.chests[static_cast<std::size_t>(slot - 1)];
  return slot;
}

}  // namespace mw
