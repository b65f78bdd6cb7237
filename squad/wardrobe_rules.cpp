/*
 * Turns view codes, knob positions, drag kinds and part bonuses into plain values, without
 * touching the screen, the save or any state of its own. A pointer position passes through knob_y
 * and slider_band to become a level. The kind found by whole_outfit_kind at the press is the
 * number drop_writes expects at the drop, so the two must change together. Comparing takes
 * compare_change for the three stats, then compare_mark for a single one.
 */
#include "squad/wardrobe_rules.h"

#include <algorithm>
#include <array>

#include "platform/services/num.h"

namespace mw::wardrobe {
namespace {
struct SortedView {
  std::string_view name;
  int pages;
};
// Views 2..18 and their live page points: the genres, then the skill families.
constexpr std::array<SortedView, 17> sorted_views = {{
    {"movie", 3},     {"cartoon", 2},  {"game", 3},   {"anime", 3},       {"comics", 2},  {"um_lock", 1},
    {"um_attack", 2}, {"um_see", 1},   {"um_see_empty", 1}, {"um_teleport", 1}, {"um_heal", 1}, {"um_double", 1},
    {"um_wall", 1},   {"um_crit", 1},  {"um_trap", 1}, {"um_hp", 1},       {"um_speed", 1},
}};

constexpr double band_base = 1.9;
constexpr double band_height = 9.1;
constexpr int band_count = 20;

// Sums rather than sets, so two bonuses of the same type add up. Types other than these three
// leave the change as it is.
void add(StatChange& change, int type, int value) {
  switch (type) {
    case items::stat_attack: change.attack += value; break;
    case items::stat_hp: change.hp += value; break;
    case items::stat_speed: change.speed += value; break;
    default: break;
  }
}
}  // namespace

std::optional<View> view(int code) {
  if (code == view_all) return View{"all", all_view_pages};
  if (code >= 2 && code <= 18) {
    // The table starts at view 2, so view 7 reads entry 5, um_lock. Moving an entry changes which
    // view a button opens.
    const SortedView& v = sorted_views[static_cast<std::size_t>(code - 2)];
    return View{std::string(v.name), v.pages};
  }
  if (code >= first_level_view && code <= last_view) return View{"level_" + std::to_string(code - 18), 1};
  return std::nullopt;
}

std::vector<std::vector<int>> cut_pages(std::span<const int> list, int page_lists) {
  std::vector<std::vector<int>> pages(static_cast<std::size_t>(std::max(page_lists, 0)));
  std::size_t at = 0;
  for (auto& p : pages) {
    // at never passes the end, so the subtraction can't wrap. Fifty ids in four lists give 21, 21,
    // 8 and 0; in two lists the last 8 ids are dropped.
    const std::size_t n = std::min<std::size_t>(page_size, list.size() - at);
    p.assign(list.begin() + static_cast<std::ptrdiff_t>(at), list.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return pages;
}

double slider_y(int level) { return band_base + band_height * level; }

double knob_y(double pointer_y) { return std::clamp(pointer_y - knob_offset, knob_top, knob_bottom); }

int slider_band(double y) {
  if (y >= knob_bottom) return band_count;
  // Goes down from band 20, so the first lower edge at or under y is the right one: 98 fails 102
  // for band 11 and passes 92.9 for band 10.
  for (int i = band_count; i >= 1; --i)
    if (band_base + band_height * i <= y) return i;
  return 1;
}

std::optional<DropWrites> drop_writes(int kind) {
  constexpr int pose_head = 52, pose_body = 50, pose_hand = 51, pose_outfit = 53;
  // The flags are clears_all, head, body, hand. Single parts leave the others on the cat; whole
  // outfits clear first, so an old part can't stay where the new outfit has none.
  switch (kind) {
    case 1: return DropWrites{false, true, false, false, pose_head};
    case 2: return DropWrites{false, false, true, false, pose_body};
    case 3: return DropWrites{false, false, false, true, pose_hand};
    case 4: return DropWrites{true, true, true, true, pose_outfit};
    case 5: return DropWrites{true, true, true, false, pose_outfit};
    case 6: return DropWrites{true, false, true, true, pose_outfit};
    case 7: return DropWrites{true, true, false, true, pose_outfit};
    case 8: return DropWrites{true, false, true, false, pose_outfit};
    case 9: return DropWrites{true, true, false, false, pose_outfit};
    case 10: return DropWrites{true, false, false, true, pose_outfit};
    default: return std::nullopt;
  }
}

int whole_outfit_kind(bool head, bool body, bool hand) {
  // Fuller combinations are tested first; with the single parts on top, head and body together
  // would give 8 instead of 5.
  if (head && body && hand) return 4;
  if (head && body) return 5;
  if (hand && body) return 6;
  if (hand && head) return 7;
  if (body) return 8;
  if (head) return 9;
  if (hand) return 10;
  return 0;
}

StatChange compare_change(const items::PartBonus& hovered, const items::PartBonus& worn, const StatChange& superset) {
  // Worn attack 3, superset attack 1 and hovered attack 5 give -1 - 3 + 5 = 1, which compare_mark
  // shows as +1.
  StatChange change{-superset.attack, -superset.hp, -superset.speed};
  add(change, worn.type, -worn.value);
  add(change, worn.type2, -worn.value2);
  add(change, hovered.type, hovered.value);
  add(change, hovered.type2, hovered.value2);
  return change;
}

Mark compare_mark(int change) {
  if (change > 0) return {mark_rise, "+" + num_to_text(change)};
  if (change < 0) return {mark_fall, num_to_text(change)};
  return {mark_same, std::nullopt};
}

}  // namespace mw::wardrobe
