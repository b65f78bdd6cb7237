/*
 * Looks up the two stat bonuses of an outfit's head, body or hand in a compile-time table with a
 * row per outfit. part_stats does the work: it checks the id, picks the row, and pairs the part's
 * two numbers with their stat types through bonus. The per-part functions fix the part, and the
 * load_info functions copy the answer into one field of a caller's sink. Id 0 or an absent part
 * gives a bonus of zeros, which overwrites that field, while an id that is not a whole number in
 * 0..200 gives nullopt, which leaves it untouched.
 */
#include "items/part_stats.h"

#include <array>

namespace mw::items {
namespace {

// One row per outfit: head speed/hp, body hp/attack, hand attack/speed. missing marks a part
// the outfit does not have. The head of outfit 59 gives speed twice.
constexpr int missing = -1;
// In row 59 the head_hp column therefore holds a second speed value: the head gives speed 15 and
// speed 10, and no hp.
constexpr int speed_twice_head = 59;

// Rows are filled by position and all columns are ints, so two swapped numbers still compile. Row
// 5, {5, 12, 9, 13, 13, 19, 8}, reads as head speed 12 and hp 9, body hp 13 and attack 13, hand
// attack 19 and speed 8. An absent part has missing in both of its columns. part_ex answers from
// its own lists instead of this table, so adding or removing a part means changing both places.
struct StatRow {
  // Must be the row's position plus one: lookups go by position and do not read this field, only
  // the compile-time check does.
  int id;
  int head_speed, head_hp;
  int body_hp, body_attack;
  int hand_attack, hand_speed;
};

// clang-format off
constexpr std::array<StatRow, outfit_count> stat_rows = {{
    {1, 8, 8, 11, 12, 16, 5},
    {2, 11, 10, 15, 8, 11, 8},
    {3, 3, 2, 3, 2, 4, 2},
    {4, 13, 9, 13, 9, 12, 10},
    {5, 12, 9, 13, 13, 19, 8},
    {6, 4, 3, 4, 2, 2, 3},
    {7, 3, 3, 4, 2, 3, 2},
    {8, missing, missing, 7, 4, 5, 8},
    {9, 9, 9, 13, 14, 22, 6},
    {10, 9, 6, 8, 6, 7, 6},
    {11, missing, missing, 5, 3, 4, 6},
    {12, 8, 7, 11, 4, 6, 6},
    {13, 4, 3, 6, 3, 3, 3},
    {14, 5, 5, 6, 4, 5, 4},
    {15, 4, 5, 6, 3, 4, 3},
    {16, 8, 5, 8, 4, 4, 7},
    {17, 7, 6, 9, 4, 4, 5},
    {18, 9, 9, 11, 6, 7, 7},
    {19, missing, missing, 6, 3, 2, 8},
    {20, 10, 9, 13, 7, 8, 8},
    {21, missing, missing, 7, 8, 7, 5},
    {22, 7, 5, 8, 5, 7, 6},
    {23, 10, 10, 20, 8, 20, 15},
    {24, 8, 20, missing, missing, 19, 12},
    {25, missing, missing, 17, 9, 11, 20},
    {26, missing, missing, 5, 4, 5, 7},
    {27, 5, 6, 9, 3, 4, 5},
    {28, 6, 4, 5, 4, 5, 4},
    {29, 4, 6, 8, 4, 5, 2},
    {30, 5, 4, 5, 4, 6, 4},
    {31, 5, 4, 4, 4, 4, 3},
    {32, missing, missing, 23, 10, 14, 12},
    {33, 3, 6, 8, 6, missing, missing},
    {34, 6, 6, 9, 10, 10, 4},
    {35, 5, 8, 11, 5, 7, 3},
    {36, 8, 9, 12, 4, 5, 5},
    {37, 8, 6, 9, 4, 5, 6},
    {38, 5, 8, 11, 5, 7, 3},
    {39, 7, 6, 10, 5, 7, 5},
    {40, 7, 8, 12, 4, 5, 6},
    {41, 5, 9, 12, 5, 7, 4},
    {42, 5, 5, 8, 8, 11, 5},
    {43, 6, 6, 8, 4, 5, 4},
    {44, missing, missing, 10, 5, 7, 8},
    {45, missing, missing, 10, 5, 5, 10},
    {46, 10, 8, 9, 7, missing, missing},
    {47, 10, 11, 16, 11, missing, missing},
    {48, 8, 14, 20, 8, 10, 5},
    {49, 6, 6, 9, 6, 7, 4},
    {50, 3, 4, 3, 2, 2, 2},
    {51, 2, 2, 4, 2, 3, 2},
    {52, 12, 14, 14, 12, missing, missing},
    {53, 11, 13, 13, 13, missing, missing},
    {54, 10, 6, 8, 5, 8, 6},
    {55, 6, 6, 7, 5, 7, 4},
    {56, 5, 10, 9, 9, missing, missing},
    {57, 3, 4, 4, 3, 4, 2},
    {58, 10, 10, 15, 5, 6, 6},
    {59, 15, 10, 12, 15, missing, missing},
    {60, 6, 6, 10, 10, 11, 5},
    {61, 6, 6, 9, 6, missing, missing},
    {62, 6, 7, 10, 5, 5, 6},
    {63, 9, 9, 12, 6, 7, 7},
    {64, 9, 10, 15, 4, 6, 6},
    {65, 8, 7, 10, 7, 11, 4},
    {66, missing, missing, 10, 5, 6, 15},
    {67, 4, 2, 4, 2, 1, 2},
    {68, 3, 2, 3, 2, 2, 2},
    {69, missing, missing, 10, 6, 7, 11},
    {70, 3, 3, 3, 2, 2, 3},
    {71, 9, 9, 12, 6, 6, 8},
    {72, 8, 6, 9, 7, 7, 8},
    {73, 9, 6, 6, 10, missing, missing},
    {74, 7, 7, 11, 7, 10, 5},
    {75, 5, 6, 7, 4, 6, 4},
    {76, 5, 7, 5, 7, missing, missing},
    {77, 5, 8, 8, 8, missing, missing},
    {78, 5, 8, 10, 6, missing, missing},
    {79, missing, missing, 8, 6, 6, 7},
    {80, 4, 5, 5, 2, 2, 2},
    {81, 3, 3, 4, 2, 3, 1},
    {82, 4, 3, 5, 5, missing, missing},
    {83, 13, 10, 15, 10, 16, 8},
    {84, 13, 12, 17, 9, 11, 9},
    {85, 4, 3, 3, 3, 3, 3},
    {86, 10, 6, 6, 9, missing, missing},
    {87, 12, 11, 16, 8, 12, 8},
    {88, 4, 4, 6, 3, 5, 3},
    {89, 5, 5, 5, 4, 5, 4},
    {90, 11, 8, 13, 7, 9, 8},
    {91, 7, 12, 16, 7, 9, 5},
    {92, 11, 11, 16, 5, 7, 6},
    {93, 11, 8, 14, 7, 9, 7},
    {94, 10, 9, 12, 6, 10, 6},
    {95, 10, 7, 10, 8, 8, 7},
    {96, 11, 8, 12, 6, 8, 7},
    {97, 12, 11, 16, 10, missing, missing},
    {98, 5, 5, 7, 7, missing, missing},
    {99, 9, 7, 9, 6, 9, 6},
    {100, 13, 5, 5, 8, missing, missing},
    {101, 9, 9, 13, 5, 5, 6},
    {102, 12, 11, 16, 12, missing, missing},
    {103, 8, 14, 20, 8, 12, 5},
    {104, 15, 11, 16, 14, missing, missing},
    {105, 5, 3, 4, 3, 3, 3},
    {106, 6, 4, 5, 4, 6, 5},
    {107, 18, 8, 13, 8, 11, 12},
    {108, 12, 9, 13, 12, 12, 8},
    {109, 13, 10, 14, 13, missing, missing},
    {110, 13, 14, 22, 14, missing, missing},
    {111, 4, 1, 5, 6, missing, missing},
    {112, 4, 4, 5, 4, missing, missing},
    {113, 5, 3, 5, 4, missing, missing},
    {114, 4, 3, 5, 5, missing, missing},
    {115, 3, 4, 5, 3, 4, 2},
    {116, 4, 4, 4, 3, 2, 2},
    {117, 3, 4, 5, 6, missing, missing},
    {118, 12, 14, 20, 6, 11, 8},
    {119, 12, 11, 16, 8, 12, 8},
    {120, 13, 9, 13, 10, 10, 8},
    {121, 13, 11, 16, 8, 12, 8},
    {122, 5, 3, 4, 3, 4, 3},
    {123, 16, 11, 17, 9, 13, 11},
    {124, 16, 12, 18, 17, missing, missing},
    {125, 14, 14, 20, 16, missing, missing},
    {126, 14, 13, 18, 17, missing, missing},
    {127, 15, 13, 20, 16, missing, missing},
    {128, 16, 16, 16, 17, missing, missing},
    {129, 11, 10, 13, 13, missing, missing},
    {130, 6, 4, 5, 4, 7, 4},
    {131, 4, 4, 5, 2, 2, 3},
    {132, 7, 4, 6, 6, missing, missing},
    {133, 3, 5, 8, 4, 3, 3},
    {134, 3, 4, 6, 4, 5, 2},
    {135, 5, 4, 5, 2, 2, 3},
    {136, 14, 12, 18, 9, 12, 9},
    {137, 6, 6, 10, 7, 8, 9},
    {138, 12, 7, 11, 6, 7, 9},
    {139, 6, 11, 16, 6, 10, 4},
    {140, 10, 11, 16, 4, missing, missing},
    {141, 5, 3, 5, 5, 6, 4},
    {142, 5, 4, 7, 4, 6, 4},
    {143, 5, 5, 7, 6, missing, missing},
    {144, 4, 6, 9, 3, 3, 4},
    {145, 7, 4, 6, 7, missing, missing},
    {146, 8, 7, 11, 6, 8, 6},
    {147, 4, 5, 8, 5, missing, missing},
    {148, 4, 6, 9, 5, 5, 3},
    {149, 13, 8, 12, 8, 9, 9},
    {150, 8, 15, 19, 9, 9, 5},
    {151, missing, missing, 20, 10, 10, 8},
    {152, 11, 10, 14, 9, 9, 7},
    {153, 8, 8, 11, 10, 11, 5},
    {154, 7, 5, 5, 7, missing, missing},
    {155, 8, 6, 6, 6, missing, missing},
    {156, 7, 5, 7, 5, missing, missing},
    {157, 7, 5, 7, 5, missing, missing},
    {158, 9, 14, 22, 9, 13, 6},
    {159, 14, 17, 20, 15, missing, missing},
    {160, 7, 6, 9, 4, 4, 5},
    {161, 7, 6, 7, 6, missing, missing},
    {162, 6, 5, 8, 5, missing, missing},
    {163, 7, 7, 9, 6, 9, 5},
    {164, 8, 6, 10, 5, 6, 7},
    {165, 9, 7, 11, 4, 7, 6},
    {166, 8, 8, 11, 5, 5, 6},
    {167, 10, 10, 16, 8, missing, missing},
    {168, 11, 9, 15, 9, missing, missing},
    {169, 8, 9, 12, 11, 15, 8},
    {170, 13, 11, 10, 10, missing, missing},
    {171, 10, 9, 13, 6, 10, 6},
    {172, 6, 6, 10, 11, 15, 6},
    {173, 13, 6, 10, 6, 10, 9},
    {174, 6, 11, 16, 6, 8, 6},
    {175, 12, 10, 13, 13, missing, missing},
    {176, 11, 9, 13, 7, 11, 6},
    {177, 9, 10, 11, 10, 13, 10},
    {178, 12, 8, 12, 7, 11, 8},
    {179, 8, 12, 18, 8, 9, 8},
    {180, 11, 12, 18, 7, 8, 7},
    {181, 11, 10, 15, 7, 11, 8},
    {182, 7, 7, 13, 12, 10, 7},
    {183, 10, 11, 15, 4, 9, 6},
    {184, 8, 13, 19, 8, 11, 5},
    {185, 11, 13, 17, 5, 11, 8},
    {186, 11, 10, 14, 9, 12, 8},
    {187, 8, 14, 14, 10, missing, missing},
    {188, 13, 12, 17, 9, 11, 9},
    {189, 14, 13, 17, 13, missing, missing},
    {190, 15, 13, 18, 11, missing, missing},
    {191, 13, 12, 18, 8, 11, 8},
    {192, 11, 8, 11, 10, 11, 8},
    {193, 10, 10, 11, 10, missing, missing},
    {194, 13, 12, 17, 9, 11, 9},
    {195, 12, 11, 16, 11, missing, missing},
    {196, 15, 19, 15, 12, missing, missing},
    {197, 12, 11, 16, 8, 12, 8},
    {198, 8, 8, 12, 12, missing, missing},
    {199, 8, 14, 20, 8, 12, 5},
    {200, 9, 9, 14, 15, 19, 6},
}};
// clang-format on

constexpr bool rows_in_id_order() {
  // Also catches a forgotten row: with 199 rows the array's last element is zero-filled, so its id
  // is 0 instead of 200 and the build stops. A row too many does not fit the array in the first
  // place.
  for (int i = 0; i < outfit_count; ++i)
    if (stat_rows[i].id != i + 1) return false;
  return true;
}
static_assert(rows_in_id_order());

// Testing the first value is enough because a part's two columns are missing together. Without the
// test an absent part would hand out -1 as a real bonus; with it, the hand of outfit 33 gives
// value 0 and type stat_none twice.
PartBonus bonus(int first, int first_type, int second, int second_type) {
  if (first == missing) return {};
  return {first, first_type, second, second_type};
}

// Replaces all four fields at once, so no value of the previous outfit survives next to a new one.
void load_into(PartBonus& result, const std::optional<PartBonus>& b) {
  if (b) result = *b;
}

}  // namespace

std::optional<PartBonus> part_stats(Part part, double id) {
  // The range starts at 0, unlike that of outfit_id, because 0 means "none" and must give a zero
  // bonus rather than nullopt.
  auto k = whole_id(id, 0, outfit_count);
  if (!k) return std::nullopt;
  // Has to come before the table access, where id 0 would ask for row -1.
  if (*k == 0) return PartBonus{};
  const StatRow& r = stat_rows[*k - 1];
  switch (part) {
    case Part::head:
      // Only the second type varies by outfit. For outfit 8, which has no head, bonus drops both
      // types and returns zeros.
      return bonus(r.head_speed, stat_speed, r.head_hp, *k == speed_twice_head ? stat_speed : stat_hp);
    case Part::body:
      return bonus(r.body_hp, stat_hp, r.body_attack, stat_attack);
    case Part::hand:
      return bonus(r.hand_attack, stat_attack, r.hand_speed, stat_speed);
  }
  // Reached only when part is none of the three cases above; the load_info functions never get
  // here.
  return std::nullopt;
}

std::optional<PartBonus> head_stats(double id) { return part_stats(Part::head, id); }
std::optional<PartBonus> body_stats(double id) { return part_stats(Part::body, id); }
std::optional<PartBonus> hand_stats(double id) { return part_stats(Part::hand, id); }

// Each loader writes only its own part, so refreshing a whole outfit takes all three calls. With
// outfit 5 loaded the head holds 12 and 9; loading id 0 next sets it to zeros, while loading 201
// or 2.5 keeps 12 and 9.
void load_info_head(PartStatSink& s, double id) { load_into(s.head, head_stats(id)); }
void load_info_body(PartStatSink& s, double id) { load_into(s.body, body_stats(id)); }
void load_info_hand(PartStatSink& s, double id) { load_into(s.hand, hand_stats(id)); }

}  // namespace mw::items
