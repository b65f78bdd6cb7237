/*
 * Answers what a level holds and records picked-up parts in the save store. The counts combine a
 * chest table with the level's outfit list, and values outside 1..20 give 0. For a pickup,
 * credited_level turns the place played into a level number, and add_wear takes such a number,
 * updates the part's keys and that level's count, and then flushes.
 */
#include "items/level_items.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "items/outfit_lists.h"
#include "save/save_store.h"

namespace mw::items {
namespace {

// `chest_level_1` .. `chest_level_20`.
constexpr std::array<int, level_count> chest_level = {2, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                                      2, 2, 2, 2, 3, 2, 2, 2, 2, 2};

constexpr int final_boss = 4;
constexpr int final_boss_level = 20;

constexpr double part_owned = 1;
constexpr double part_new = 1;

std::optional<int> level_id(double level) { return whole_id(level, 1, level_count); }

int existing_parts(int outfit) { return head_ex(outfit) + body_ex(outfit) + hand_ex(outfit); }

PartSlot slot_of(Part part) {
  switch (part) {
    case Part::head:
      return PartSlot::head;
    case Part::body:
      return PartSlot::body;
    case Part::hand:
      return PartSlot::hand;
  }
  return PartSlot::head;
}

}  // namespace

int got_chest_on_level(double level) {
  auto l = level_id(level);
  return l ? chest_level[static_cast<std::size_t>(*l - 1)] : 0;
}

int got_enemy_on_level(double level) { return static_cast<int>(level_outfits(level).size()); }

int got_costumes_on_level(double level, double index) {
  auto outfits = level_outfits(level);
  // The size is cast to int before subtracting, so an empty list gives the range 0..-1, which
  // holds no index. Level 1 has 8 outfits, so indexes 0..7 answer.
  auto i = whole_id(index, 0, static_cast<int>(outfits.size()) - 1);
  return i ? outfits[static_cast<std::size_t>(*i)] : 0;
}

int level_collect_total(double level) {
  auto l = level_id(level);
  if (!l) return 0;
  int total = got_chest_on_level(*l);
  for (int outfit : level_outfits(*l)) total += existing_parts(outfit);
  return total;
}

int credited_level(int location, bool boss_mode) {
  if (!boss_mode) return location;
  // The 0 fails the level_id test in add_wear, so those pickups count for no level.
  return location == final_boss ? final_boss_level : 0;
}

void add_wear(Store& sav, Part part, double id, int level) {
  auto outfit = outfit_id(id);
  if (!outfit) return;
  PartSlot slot = slot_of(part);
  std::string owned = part_key(slot, *outfit);
  // Tested before the writes below: once the key is 1, a second pickup skips the level credit and
  // raises only the part's collect count.
  if (save_equals(sav, owned, 0)) {
    sav.set(owned, part_owned);
    sav.set(see_key(slot, *outfit), part_new);
    if (level_id(level)) save_add(sav, level_collect_key(level), 1);
  }
  save_add(sav, collect_key(slot, *outfit), 1);
  sav.flush();
}

void add_wear_head(Store& sav, double id, int level) { add_wear(sav, Part::head, id, level); }
void add_wear_body(Store& sav, double id, int level) { add_wear(sav, Part::body, id, level); }
void add_wear_hand(Store& sav, double id, int level) { add_wear(sav, Part::hand, id, level); }

}  // namespace mw::items
