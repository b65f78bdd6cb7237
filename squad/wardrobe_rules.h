#pragma once
// The wardrobe's rules that need no screen: the views and their pages, the level slider's
// bands, the drag kinds and what a drop writes, and the compare marks' arithmetic.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "items/part_stats.h"

namespace mw::wardrobe {

// ---- views ----
inline constexpr int view_all = 1;
inline constexpr int first_level_view = 19;  // level L is view 18 + L
inline constexpr int last_view = 38;
inline constexpr int page_size = 21;
inline constexpr int all_view_pages = 10;
inline constexpr int sorted_view_pages = 7;  // page lists a genre or skill-family view keeps

struct View {
  std::string name;  // "all", "movie" .. "comics", "um_lock" .. "um_speed", "level_1" .. "level_20"
  int pages = 1;     // live page points
};
// View 1..38; nullopt for any other code.
std::optional<View> view(int code);
// The view of level 1..20.
inline int level_view(int level) { return first_level_view - 1 + level; }

// The list cut into `page_lists` page lists of up to 21 ids in list order; pages past the end
// of the list are empty.
std::vector<std::vector<int>> cut_pages(std::span<const int> list, int page_lists);

// ---- the level slider (knob positions in the item panel's coordinates) ----
inline constexpr double knob_top = 11;
inline constexpr double knob_bottom = 193;
inline constexpr double knob_offset = 62;  // the item panel's y on the screen
// Where the knob rests for level 1..20: 1.9 + 9.1 L.
double slider_y(int level);
// The knob's y for a pointer at screen y: y - 62 clamped to 11..193.
double knob_y(double pointer_y);
// The level band a knob position lies in: band i holds 1.9 + 9.1 i <= y < 1.9 + 9.1 (i + 1);
// the bottom stop 193 belongs to band 20. Positions above band 1 give 1.
int slider_band(double y);

// ---- drags and drops ----
// Kinds 1..3 are one part (head, body, hand), 4..10 a whole outfit.
inline constexpr int drag_head = 1, drag_body = 2, drag_hand = 3;
struct DropWrites {
  bool clears_all = false;  // the three worn parts go to 0 first
  bool head = false, body = false, hand = false;  // the parts set to the outfit
  int pose = 0;
};
// What a drop of that kind writes on the cat; nullopt for another kind.
std::optional<DropWrites> drop_writes(int kind);
// The whole-outfit kind of a mannequin whose part buttons show as given; 0 when none shows.
int whole_outfit_kind(bool head_shown, bool body_shown, bool hand_shown);

// ---- compare marks ----
struct StatChange {
  int attack = 0, hp = 0, speed = 0;
  friend bool operator==(const StatChange&, const StatChange&) = default;
};
// What putting on the hovered part changes for a cat that wears `worn` of the same kind and a
// superset bonus of `superset`: the worn part's bonuses and the superset bonus go, the hovered
// part's come.
StatChange compare_change(const items::PartBonus& hovered, const items::PartBonus& worn, const StatChange& superset);

inline constexpr int mark_rise = 1, mark_fall = 2, mark_same = 3;
struct Mark {
  int frame = mark_same;
  std::optional<std::string> text;  // none: the text stays as it was
};
// +n on frame 1, -n on frame 2, frame 3 with the text untouched for 0.
Mark compare_mark(int change);

}  // namespace mw::wardrobe
