/*
 * Turns builder arguments into checked rows and column counts, and places clips; sprite_var holds
 * the newest clip, while load_scene_type picks the list a clip is added to.
 */
#include "level/content/build_site.h"

#include <cmath>

#include "level/content/grid.h"
#include "level/content/level_file.h"

namespace mw::content::detail {

std::optional<double> row_at(const Game& g, double r) {
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(r >= 0 && r <= max_row) || r != std::trunc(r)) return std::nullopt;
  return r == 0 ? g.level0_y : row_y(static_cast<int>(r));
}

Ref<MovieClip> create(Game& g, std::string_view symbol, std::string_view layer, double x, double y) {
  if (symbol.empty()) return {};
  Ref<MovieClip> made = DataMovieClip::_sp(g.sprite_var, symbol, g.zone(layer), x, y);
  g.sprite_var = made;
  return made;
}

void add_to_scene(Game& g, const Ref<MovieClip>& clip) {
  if (g.load_scene_type < 0 || g.load_scene_type >= static_cast<int>(g.arr_scene.size())) return;
  g.arr_scene[static_cast<std::size_t>(g.load_scene_type)].push_back(clip);
}

int columns_in(double a, double b) {
  if (a != std::trunc(a) || b != std::trunc(b) || !(a <= b) || b - a > max_column) return 0;
  // Both ends count: 8 to 15 gives 7 + 1 = 8.
  return static_cast<int>(b - a) + 1;
}

int random_frame(int n) { return 1 + DataMovieClip::_rnd(n); }

}  // namespace mw::content::detail
