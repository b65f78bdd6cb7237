#pragma once
// The scene grid and the tables the element builders read: where a column and a row lie, the
// x offset of each scene slot, the theme's pictures, the platform bush, fish scores and the
// stats of a fox by its fox level.
#include <optional>
#include <string_view>

namespace mw::content {

inline constexpr double column_width = 45;
inline constexpr double scene_width = 765;  // 17 columns

// Column c at x = 45c - 45 (column 1 at 0, column 0 at -45), before the slot offset.
constexpr double column_x(double c) { return column_width * c - column_width; }
// Row r at y = 475 - 60r; row 0 is the ground line.
constexpr double row_y(int r) { return 475 - 60.0 * r; }
inline constexpr int max_row = 20;

// The x offset the builders add for the slot code held in `direct_move` while a scene is built:
// 0 -> 0, 3 -> 765, 4 -> 1530, 5 -> 2295, 7 -> 3060, 8 -> 3825, 9 -> 4590, 10 -> 5355,
// 11 -> 6120, 6 -> -765 (the lead-in scene). Codes 1 and 2 (running directions) and any other
// value offset nothing.
double slot_offset(int code);

// The element kinds whose picture depends on the world theme 1..5.
enum class ThemeAsset { ground_tile, platform_tile, bridge_tile, water, bush, block, trap };
// The clip of that kind in theme t; empty where the theme has none (no bush in theme 5) or the
// theme is outside 1..5.
std::string_view theme_asset(ThemeAsset kind, int theme);

// Where a platform of columns a..b puts its bush, for the random whole number k that the
// builder draws (the column may be a half column); nullopt when a platform of that width has no
// bush. `draws` tells how many values of k the width chooses from (0: no draw is made).
int bush_draws(double a, double b);
std::optional<double> bush_column(double a, double b, int k);

// Score of a fish of type 1..5 (1, 5, 10, 12, 14); 0 for any other type.
int fish_score(double type);

// Hit points, speed and attack of a fox of that fox level: level 1 is 30 / 10 / 9, levels 2..20
// are 20 + 10L / 5 + 5L / 5 + 5L, any other value 90 / 80 / 40.
struct FoxStats {
  double hp, speed, attack;
  friend bool operator==(const FoxStats&, const FoxStats&) = default;
};
FoxStats fox_stats(double fox_level);
// Reload points a fox counts down a frame: its speed + 30.
constexpr double fox_reload_speed(const FoxStats& s) { return s.speed + 30; }

// Alpha of the skill-dependent pictures: magic tiles and the hidden block show faint without
// `um_see`; stones, the obstacle block and vanishing tiles fade with `um_see_empty`.
inline constexpr double faint_magic_alpha = 0.15;
inline constexpr double faded_stone_alpha = 0.3;
inline constexpr double faded_tile_alpha = 0.5;

// The y of bridge decks until their drawbridge is lowered: far below the play area.
inline constexpr double parked_deck_y = 2500;

}  // namespace mw::content
