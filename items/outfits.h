#pragma once
// Outfits 1..200 and their parts. Every outfit has a head, a body and a hand (weapon) part,
// except the few listed in outfits.cpp; 0 means "none". Ids come from the save store as
// doubles, so every query takes a double and treats anything that is not a whole number in
// range as "no such outfit".
#include <array>
#include <optional>
#include <vector>

#include "save/game_counts.h"
#include "save/save_store.h"

namespace mw::items {


// Stat type codes of part and superset bonuses.
inline constexpr int stat_none = 0;
inline constexpr int stat_attack = 1;
inline constexpr int stat_hp = 2;
inline constexpr int stat_speed = 3;

// The three parts, as the save store names them.
using Part = PartSlot;

// The id as an int when it is a whole number in first..last, else nullopt (NaN, infinities,
// fractions and huge values included).
std::optional<int> whole_id(double id, int first, int last);
// whole_id(id, 1, outfit_count).
std::optional<int> outfit_id(double id);

// The weaponless outfits: they have no hand part.
inline constexpr std::array<int, 55> arr_without_weapon = {
    33,  46,  47,  52,  53,  56,  59,  61,  73,  76,  77,  78,  82,  86,  97,  98,  100, 102, 104,
    109, 110, 111, 112, 113, 114, 117, 124, 125, 126, 127, 128, 129, 132, 140, 143, 145, 147, 154,
    155, 156, 157, 159, 161, 162, 167, 168, 170, 175, 187, 189, 190, 193, 195, 196, 198};

// 1 when the outfit has that part, else 0; 0 for every id outside 1..200.
int head_ex(double id);
int body_ex(double id);
int hand_ex(double id);
int part_ex(Part part, double id);
// 1 when the id is a weaponless outfit, else 0 (so 0 for 0 and for ids outside 1..200).
int ch_without_weapon(double id);

// Random foxes alone also treat outfit 59 as headless and outfit 23 as bodiless; their hand
// part follows hand_ex.
int random_fox_part_ex(Part part, double id);

// The outfits that have each part, ascending (187, 199 and 145 ids).
const std::vector<int>& wears_head();
const std::vector<int>& wears_body();
const std::vector<int>& wears_hand();

}  // namespace mw::items
