// The tutorial tips and hints of the map: at most one per visit, the first that applies.
// The tips of the tutorial chain leave one button working (wardrobe, then gym); the last tip
// and the hints go away at the next tap, which the map handles as an ordinary tap first.
#include "items/outfits.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/game_counts.h"
#include "save/save_bounds.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/main_timeline.h"
#include "shell/map/map.h"

namespace mw {
namespace {
constexpr double gym_hint_points = 500;  // an experience pool above this is worth training
constexpr int wardrobe_hint_parts = 15;  // new parts that are worth a look in the wardrobe
constexpr double hint_x = 360, hint_y = 470;
constexpr double last_tip_map_x = -18, last_tip_map_y = 2;

void finish_tuto(Store& sav, int step) {
  set_tuto(sav, step, TutoState::finished);
  sav.flush();
}

bool some_pool_above(const Store& sav, double points) {
  for (int cat = 0; cat < cat_count; ++cat)
    if (save_pool(sav, cat) > points) return true;
  return false;
}

int new_parts(const Store& sav) {
  int count = 0;
  for (int outfit = 1; outfit <= outfit_count; ++outfit)
    for (PartSlot slot : {PartSlot::body, PartSlot::head, PartSlot::hand})
      if (save_equals(sav, see_key(slot, outfit), 1)) ++count;
  return count;
}
}  // namespace

void Map::show_tip_or_hint(Store& sav) {
  if (tuto_is(sav, 6, TutoState::shown)) {
    finish_tuto(sav, 6);
    show_tip("tuto6_vaz", 0, 0);
    keep_only_button("fitting_bt");
  } else if (tuto_is(sav, 7, TutoState::shown)) {
    finish_tuto(sav, 7);
    show_tip("tuto9_vaz", 0, 0);
    keep_only_button("gym_bt");
  } else if (tuto_is(sav, 8, TutoState::shown)) {
    show_tip("tuto13_vaz", 0, 0);
    maps()->set_x(last_tip_map_x);
    maps()->set_y(last_tip_map_y);
    finish_tuto(sav, 8);
    registrations_.remove_frame_handler(this, &Map::engine_f);
    registrations_.add_event_listener(runtime::stage(), event::click, this, &Map::tuto13_f);
  } else if (some_pool_above(sav, gym_hint_points)) {
    show_hint("go_gum_vaz");
  } else if (new_parts(sav) >= wardrobe_hint_parts) {
    show_hint("go_gum2_vaz");
  }
}

void Map::keep_only_button(std::string_view button) {
  listen_stage(false);
  registrations_.remove_frame_handler(this, &Map::engine_f);
  listen_buttons(false, button);
}

void Map::show_tip(std::string_view tip, double x, double y) {
  tuto1_cl = DataMovieClip::_sp(tuto1_cl, tip, panel_zone(), x, y);
}

void Map::show_hint(std::string_view hint) {
  show_tip(hint, hint_x, hint_y);
  registrations_.add_event_listener(runtime::stage(), event::click, this, &Map::remove_tips_f);
}

void Map::remove_tip() {
  if (!tuto1_cl) return;
  if (tuto1_cl->parent()) DataMovieClip::_re(tuto1_cl, Ref<Container>(tuto1_cl->parent()));
  tuto1_cl = nullptr;
}

void Map::remove_tips_f() {
  remove_tip();
  registrations_.remove_event_listener(runtime::stage(), event::click, this, &Map::remove_tips_f);
}

void Map::tuto13_f() {
  remove_tip();
  registrations_.remove_event_listener(runtime::stage(), event::click, this, &Map::tuto13_f);
  registrations_.add_frame_handler(this, &Map::engine_f);
}

}  // namespace mw
