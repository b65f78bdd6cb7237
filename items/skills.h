#pragma once
// Skills of complete sets. Skill ids 1..51 (13, 23, 27, 32 and 42 unused) fall into twelve
// families; the family number is the frame of every skill icon, and frame 13 is the empty
// icon. Every outfit 1..200 gives exactly one skill.
#include <array>
#include <string_view>

namespace mw::items {

inline constexpr int skill_family_count = 12;
inline constexpr int no_skill_icon = 13;
inline constexpr std::string_view no_skill_text = "without skills";

// Family names, family 1 first.
inline constexpr std::array<std::string_view, skill_family_count> skill_family_names = {
    "um_lock",   "um_attack", "um_see",  "um_see_empty", "um_teleport", "um_heal",
    "um_double", "um_wall",   "um_crit", "um_trap",      "um_hp",       "um_speed"};

// The family name of 1..12, empty for any other value.
std::string_view skill_family_name(double family);

// The skill of outfit id's set; 0 (no skill) for ids outside 1..200.
int got_set_id_skill(double outfit_id);

// The icon frame of a skill: its family 1..12, or 13 for any other value.
int load_icon_set(double skill_id);

// The skill's text, or "without skills" for any other value.
std::string_view skill_text(double skill_id);

// What one cat with the skill adds to the run's skill flags: the family's flag is set and
// `power` is added to the family's power (the crit threshold falls, so its power is
// negative; trap adds warning distance). family 0 means no contribution.
struct SkillContribution {
  int family = 0;
  double power = 0;
  friend bool operator==(const SkillContribution&, const SkillContribution&) = default;
};
SkillContribution skill_contribution(double skill_id);

// What the wardrobe's info panel shows for an outfit's set: its display name, the icon frame
// and the text of its skill ("just a cat", 13 and "without skills" outside 1..200).
struct SetInfo {
  std::string_view name;
  int icon = no_skill_icon;
  std::string_view skill_text;
};
SetInfo set_info(double outfit_id);

}  // namespace mw::items
