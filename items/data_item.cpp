/*
 * Forwards the level lookups to the free functions of the same namespace and records pickups in
 * the store given to the constructor.
 */
#include "items/data_item.h"

#include "items/level_items.h"
#include "items/outfit_lists.h"

namespace mw::items {

std::span<const int> DataItem::arr_wear_level(double level) const { return level_outfits(level); }

// The items:: prefix is needed: without it the name would find this member itself and the call
// would recurse.
int DataItem::got_chest_on_level(double level) const { return items::got_chest_on_level(level); }

int DataItem::got_enemy_on_level(double level) const { return items::got_enemy_on_level(level); }

int DataItem::got_costumes_on_level(double level, double index) const {
  return items::got_costumes_on_level(level, index);
}

void DataItem::add_wear_head(double id, int level) { items::add_wear_head(sav_, id, level); }
void DataItem::add_wear_body(double id, int level) { items::add_wear_body(sav_, id, level); }
void DataItem::add_wear_hand(double id, int level) { items::add_wear_hand(sav_, id, level); }

}  // namespace mw::items
