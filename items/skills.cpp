/*
 * Maps an outfit to the skill of its set, and a skill to its family, text and power. One table
 * lists each skill with the outfits that give it; outfit_skills is that table inverted at compile
 * time, so going from outfit to skill is a plain index, while find_skill searches the rows by
 * skill id. An unknown outfit becomes skill 0, for which find_skill finds no row and the skill
 * queries return their defaults. set_info chains both steps for one outfit.
 */
#include "items/skills.h"

#include <algorithm>

#include "items/names.h"
#include "items/outfits.h"

namespace mw::items {
namespace {

constexpr int last_skill_id = 51;
// Length of the longest row, that of skill 7, which is full: a 22nd outfit there does not compile
// until this grows.
constexpr int max_outfits_per_skill = 21;

// Skills of one family differ by strength: skills 2 and 14 to 22 are all family 2, with powers 1
// to 10.
struct SkillRow {
  int id;
  int family;
  std::string_view text;
  double power;
  std::array<int, max_outfits_per_skill> outfits;  // the outfits whose set gives it; 0 pads
};

// clang-format off
constexpr std::array<SkillRow, 46> skill_rows = {{
    {1, 1, "Breaks open the locked chests", 0, {27, 42, 58, 75, 98, 101, 125, 137, 160, 166, 179, 199}},
    {2, 2, "Power up all kittens +1", 1, {70, 114, 115}},
    {3, 3, "Shows invisible objects", 0, {7, 73, 96, 102, 111, 136, 144, 151, 164, 171, 177, 180, 187}},
    {4, 4, "Removes obstacles from the path", 0, {24, 40, 45, 62, 71, 89, 106, 107, 156, 173, 181, 192}},
    {5, 5, "Allows the use of teleport", 0, {4, 20, 22, 25, 60, 63, 67, 82, 129, 146, 150, 157, 169, 196}},
    {6, 6, "Treats kittens for collected fish +1", 1, {28, 31, 51, 105, 113, 117, 132}},
    {7, 7, "Increasing the number of fish gathered 20%", 0.2,
        {1, 13, 17, 18, 29, 49, 61, 66, 68, 77, 80, 103, 116, 123, 139, 141, 155, 167, 176, 190, 194}},
    {8, 8, "Breaks barriers", 0, {6, 10, 33, 84, 99, 110, 133, 147, 148, 153, 182}},
    {9, 9, "A chance for double damage 5%", -5, {11, 26, 48, 57, 81}},
    {10, 10, "Sees the traps", 700, {12, 16, 19, 44, 69, 135, 140, 162, 165, 175, 178}},
    {11, 11, "Energy up all kittens +1", 1, {30, 50, 85}},
    {12, 12, "Speed up all kittens +1", 1, {3, 112}},
    {14, 2, "Power up all kittens +2", 2, {76, 88, 134, 154}},
    {15, 2, "Power up all kittens +3", 3, {35, 38}},
    {16, 2, "Power up all kittens +4", 4, {36, 46}},
    {17, 2, "Power up all kittens +5", 5, {91, 94}},
    {18, 2, "Power up all kittens +6", 6, {152, 186}},
    {19, 2, "Power up all kittens +7", 7, {104, 118}},
    {20, 2, "Power up all kittens +8", 8, {108, 191}},
    {21, 2, "Power up all kittens +9", 9, {5, 158}},
    {22, 2, "Power up all kittens +10", 10, {124}},
    {24, 6, "Treats kittens for collected fish +2", 2, {23, 37, 43, 54, 100, 143, 163, 172, 183}},
    {25, 6, "Treats kittens for collected fish +3", 3, {170, 184, 197}},
    {26, 6, "Treats kittens for collected fish +4", 4, {159, 189}},
    {28, 9, "A chance for double damage 7%", -7, {14, 21, 79, 130}},
    {29, 9, "A chance for double damage 9%", -10, {41, 47, 56, 65, 74}},
    {30, 9, "A chance for double damage 12%", -12, {53, 92, 93, 121, 185}},
    {31, 9, "A chance for double damage 15%", -15, {9, 128}},
    {33, 11, "Energy up all kittens +2", 2, {15}},
    {34, 11, "Energy up all kittens +3", 3, {55, 161}},
    {35, 11, "Energy up all kittens +4", 4, {78}},
    {36, 11, "Energy up all kittens +5", 5, {34, 72, 86}},
    {37, 11, "Energy up all kittens +6", 6, {95, 168}},
    {38, 11, "Energy up all kittens +7", 7, {90, 149}},
    {39, 11, "Energy up all kittens +8", 8, {52, 87, 120}},
    {40, 11, "Energy up all kittens +9", 9, {32, 109}},
    {41, 11, "Energy up all kittens +10", 10, {83, 127}},
    {43, 12, "Speed up all kittens +2", 2, {122, 131}},
    {44, 12, "Speed up all kittens +3", 3, {142, 145}},
    {45, 12, "Speed up all kittens +4", 4, {8}},
    {46, 12, "Speed up all kittens +5", 5, {39}},
    {47, 12, "Speed up all kittens +6", 6, {59, 64}},
    {48, 12, "Speed up all kittens +7", 7, {97, 138, 174}},
    {49, 12, "Speed up all kittens +8", 8, {2, 119, 193}},
    {50, 12, "Speed up all kittens +9", 9, {188, 195, 198}},
    {51, 12, "Speed up all kittens +10", 10, {126, 200}},
}};
// clang-format on

const SkillRow* find_skill(double skill_id) {
  auto id = whole_id(skill_id, 1, last_skill_id);
  if (!id) return nullptr;
  // A search rather than an index, because the ids have gaps: skill 14 sits at index 12, and 13
  // passes the range check but matches no row.
  auto it = std::ranges::find(skill_rows, *id, &SkillRow::id);
  return it == skill_rows.end() ? nullptr : &*it;
}

// Outfit id -> skill id, inverted from the skill table once.
constexpr std::array<int, outfit_count + 1> outfit_skills = [] {
  std::array<int, outfit_count + 1> skills{};
  // The 0 padding must be skipped, or it would overwrite entry 0, which stands for no skill. Row
  // 2, with outfits 70, 114 and 115, sets those three entries to 2.
  for (const SkillRow& row : skill_rows)
    for (int outfit : row.outfits)
      if (outfit > 0) skills[outfit] = row.id;
  return skills;
}();

constexpr bool every_outfit_has_one_skill() {
  std::array<int, outfit_count + 1> seen{};
  for (const SkillRow& row : skill_rows)
    for (int outfit : row.outfits)
      if (outfit > 0) ++seen[outfit];
  // Starts after entry 0, which belongs to no outfit. A count of 0 means an outfit left out of the
  // table; 2 means one listed twice, where the later row would win in outfit_skills.
  return std::ranges::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 1; });
}
static_assert(every_outfit_has_one_skill());

}  // namespace

std::string_view skill_family_name(double family) {
  auto f = whole_id(family, 1, skill_family_count);
  return f ? skill_family_names[*f - 1] : std::string_view{};
}

int got_set_id_skill(double outfit) {
  auto k = outfit_id(outfit);
  return k ? outfit_skills[*k] : 0;
}

int load_icon_set(double skill_id) {
  const SkillRow* row = find_skill(skill_id);
  return row ? row->family : no_skill_icon;
}

std::string_view skill_text(double skill_id) {
  const SkillRow* row = find_skill(skill_id);
  return row ? row->text : no_skill_text;
}

// Skill 24 gives family 6 and power 2; skill 0 or an unused id gives family 0 and power 0.
SkillContribution skill_contribution(double skill_id) {
  const SkillRow* row = find_skill(skill_id);
  if (!row) return {};
  return {row->family, row->power};
}

// Outfit 100 has skill 24, so it gets icon 6 and the text "Treats kittens for collected fish +2";
// outfit 0 gets skill 0, hence icon 13 and no_skill_text.
SetInfo set_info(double outfit) {
  int skill = got_set_id_skill(outfit);
  return {got_set_name(outfit), load_icon_set(skill), skill_text(skill)};
}

}  // namespace mw::items
