// What a scene does besides calling element builders: moving the cats to another row before
// anything is built, and placing clips of its own by pixel position.
#include "level/content/build_site.h"
#include "level/content/builders.h"

namespace mw::content {

void cats_row(Game& g, double r) {
  const auto y = detail::row_at(g, r);
  if (!y) return;
  for (const Ref<MovieClip>& cat : g.arr_cat_skin) cat->set_y(*y);
}

Ref<MovieClip> place_clip(Game& g, std::string_view symbol, std::string_view layer, double x, double y) {
  Ref<MovieClip> made = detail::create(g, symbol, layer, x, y);
  if (!made) return made;
  detail::add_to_scene(g, made);
  direct_sp(g);
  return made;
}

}  // namespace mw::content
