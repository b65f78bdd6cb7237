// Dragging the map: a press remembers the pointer, each frame the map follows it within its
// bounds, and the release saves where the map came to rest.
#include <tuple>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell/map/map.h"

namespace mw {

void Map::map_drag_f(Event& e) {
  if (preview_ex) return;
  mad_drag = true;
  std::tie(mouse_x, mouse_y) = local_point(e.stage_x, e.stage_y);
}

void Map::engine_f() {
  --time_after_open;
  if (preview_ex || !mad_drag) return;
  const Stage& stage = runtime::stage();
  const auto [x, y] = local_point(stage.mouse_x(), stage.mouse_y());
  place_map(x - mouse_x + map_pos_x, y - mouse_y + map_pos_y);
}

void Map::map_up_f() {
  if (preview_ex || !mad_drag) return;
  mad_drag = false;
  Ref<MovieClip> map = maps();
  map_pos_x = to_int(map->x());
  map_pos_y = to_int(map->y());
  Store& sav = Main::sav();
  sav.set(map_pos_x_key, map_pos_x);
  sav.set(map_pos_y_key, map_pos_y);
  sav.flush();
}

std::pair<double, double> Map::local_point(double stage_x, double stage_y) const {
  const Matrix m = concatenated_matrix();
  const double dx = stage_x - m.tx, dy = stage_y - m.ty;
  const double det = m.a * m.d - m.b * m.c;
  if (det == 0) return {dx, dy};
  return {(m.d * dx - m.c * dy) / det, (m.a * dy - m.b * dx) / det};
}

}  // namespace mw
