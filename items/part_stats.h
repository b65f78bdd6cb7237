#pragma once
// The two stat bonuses of every part. Head parts give speed and hp, body parts hp and attack,
// hand parts attack and speed; the head of outfit 59 gives speed twice. Id 0 and parts that
// do not exist give value 0 and type 0 in both bonuses.
#include <optional>

#include "items/outfits.h"

namespace mw::items {

struct PartBonus {
  int value = 0;
  int type = stat_none;
  int value2 = 0;
  int type2 = stat_none;
  friend bool operator==(const PartBonus&, const PartBonus&) = default;
};

// The bonuses of a part for outfit ids 0..200; nullopt for any other value.
std::optional<PartBonus> part_stats(Part part, double id);
std::optional<PartBonus> head_stats(double id);
std::optional<PartBonus> body_stats(double id);
std::optional<PartBonus> hand_stats(double id);

// The wardrobe's results of the part lookups, one bonus per part kind, all 0 when made. Its
// twelve result members are these bonuses' fields: head.value is head_bonus, head.type
// head_bonus_type, head.value2 head_bonus2 and head.type2 head_bonus2_type; body and hand alike.
struct PartStatSink {
  PartBonus head;
  PartBonus body;
  PartBonus hand;
};

// Overwrite that part's bonus with the id's bonuses; an id outside 0..200 leaves it as it was.
void load_info_head(PartStatSink& sink, double id);
void load_info_body(PartStatSink& sink, double id);
void load_info_hand(PartStatSink& sink, double id);

}  // namespace mw::items
