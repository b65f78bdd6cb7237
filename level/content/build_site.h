#pragma once
// What every element builder shares: creating a clip on a layer of the level screen and
// keeping it as the last one built, the scene list of the scene being built, and the checks
// that keep hostile arguments from placing anything (rows outside 0..20, unknown themes).
#include <optional>
#include <string_view>

#include "level/game.h"

namespace mw::content::detail {

// The y of row r, or nullopt when r is not a whole row 0..20.
std::optional<double> row_at(const Game& g, double r);

// Creates `symbol` on the layer at (x, y) and keeps it in sprite_var. Empty (nothing created)
// when the symbol is empty, as for a theme without that element.
Ref<MovieClip> create(Game& g, std::string_view symbol, std::string_view layer, double x, double y);

// Appends the clip to the list of the scene being built.
void add_to_scene(Game& g, const Ref<MovieClip>& clip);

// The number of columns a..b holds when it is a range the builders lay tile by tile (whole
// numbers, a <= b, not absurdly long); 0 otherwise.
int columns_in(double a, double b);

// A random child frame 1..n, drawn anew for each tile.
int random_frame(int n);

}  // namespace mw::content::detail
