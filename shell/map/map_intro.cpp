// The map intro of a new game's first visit: the submarine surfaces, the map pans from the sea
// in the south-east to level 1, the submarine moves on, and a tip points at level 1. The intro
// ends once the player opens the level 1 preview; the wardrobe and gym stay closed meanwhile.
#include "platform/services/trace.h"
#include "save/save_store.h"
#include "shell/map/map.h"

namespace mw {
namespace {
constexpr double intro_start_x = -1140, intro_start_y = -811;
constexpr int submarine_effect = 53;
constexpr int surfacing_frames = 70;  // countdown after the submarine first plays
constexpr int pause_frames = 60;      // countdowns at the end of the pan and before the tip
// Pan legs: east until x passes 70, south-east until x passes 300, south until y passes -35,
// then west and south onto level 1.
constexpr double east_until_x = 70, south_east_until_x = 300, south_until_y = -35;
constexpr double home_x = -18, home_y = 2;

enum Step {
  wait_submarine = 1,
  surfacing,
  pan_east,
  pan_south_east,
  pan_south,
  pan_home,
  at_home,
  before_tip,
  wait_preview
};
}  // namespace

void Map::start_intro(Store& sav) {
  listen_stage(false);
  registrations_.remove_frame_handler(this, &Map::engine_f);
  listen_buttons(false);
  for (const char* hidden : {"frame_bt", "gym_bt", "fitting_bt"}) clip(hidden)->set_visible(false);
  maps()->set_x(intro_start_x);
  maps()->set_y(intro_start_y);
  sav.set(level_key(1), 1);
  set_tuto(sav, 1, TutoState::shown);
  sav.flush();
  registrations_.add_frame_handler(this, &Map::tuto1_f);
}

void Map::tuto1_f() {
  Ref<MovieClip> map = maps();
  const double step = speed_map;
  const auto submarine_moves = [&] {
    map->clip("submarine_cl")->play();
    sounds_.sounds_f(submarine_effect);
  };
  switch (status_sub) {
    case wait_submarine:
      if (--time_sub >= 0) return;
      submarine_moves();
      time_sub = surfacing_frames;
      status_sub = surfacing;
      return;
    case surfacing:
      if (--time_sub < 0) status_sub = pan_east;
      return;
    case pan_east:
      map->set_x(map->x() + step);
      if (map->x() > east_until_x) status_sub = pan_south_east;
      return;
    case pan_south_east:
      map->set_x(map->x() + step);
      map->set_y(map->y() + step);
      if (map->x() > south_east_until_x) status_sub = pan_south;
      return;
    case pan_south:
      map->set_y(map->y() + step);
      if (map->y() > south_until_y) status_sub = pan_home;
      return;
    case pan_home:
      if (map->x() > home_x) map->set_x(map->x() - step);
      if (map->y() < home_y) map->set_y(map->y() + step);
      if (map->y() < home_y || map->x() > home_x) return;
      trace::emit("map", {{"op", "intro_end"}, {"x", map->x()}, {"y", map->y()}});
      time_sub = pause_frames;
      status_sub = at_home;
      return;
    case at_home:
      if (--time_sub >= 0) return;
      submarine_moves();
      time_sub = pause_frames;
      status_sub = before_tip;
      return;
    case before_tip: {
      if (--time_sub >= 0) return;
      Ref<MovieClip> icon = level_icon(1);
      icon->set_visible(true);
      icon->goto_and_stop(1);
      icon->text_field("score_tx")->set_text("0%");
      icon->text_field("n_tx")->set_text("1");
      show_tip("tuto1_vaz", 0, 0);
      listen_stage(true);
      listen_button("menu_bt", &Map::bt_menu_f, true);
      status_sub = wait_preview;
      return;
    }
    case wait_preview:
      if (!preview_ex) return;
      registrations_.remove_frame_handler(this, &Map::tuto1_f);
      remove_tip();
      registrations_.add_frame_handler(this, &Map::engine_f);
      return;
    default:
      return;
  }
}

}  // namespace mw
