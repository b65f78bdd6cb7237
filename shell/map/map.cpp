/*
 * Builds the level-select screen from the save and wires its input. The constructor reads the map
 * position, hooks up the stage, frame and button handlers, places the map clip and sets the boss
 * and level icons, then either starts the intro or puts the submarine on its "da" frame. Screen
 * buttons and the play button start the door, each with its own go_to method as the wait. delete_f
 * undoes the handlers and the music on the way out.
 */
#include "shell/map/map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "items/level_items.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "save/game_counts.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/data_movie_clip.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int map_track = 6;
constexpr int bird_count = 6;
constexpr int bird_start_frames = 800;

// Where a new game's map rests, and how far a drag may take it.
constexpr double default_map_x = -18, default_map_y = 2;
// The map clip moves under a fixed screen, so negative values show its right and lower parts. The
// range is 1341 px across and 914 px down.
constexpr double min_map_x = -1151, max_map_x = 190;
constexpr double min_map_y = -734, max_map_y = 180;

// A coordinate from the save; the fallback when it is absent or not a finite number.
double saved_coordinate(const Store& sav, std::string_view key, double fallback) {
  // NaN has to be caught here, because it fails both comparisons in std::clamp and would come out
  // unchanged as a position.
  const double v = save_number_or(sav, key, fallback);
  return std::isfinite(v) ? v : fallback;
}
}  // namespace

Map::Map() : MovieClip("Map"), main_tm(Main::timeline()), data_item_(Main::sav()) {
  Store& sav = Main::sav();
  read_map_position(sav);
  music_->sounds_f(map_track);
  listen_stage(true);
  registrations_.add_frame_handler(this, &Map::engine_f);
  listen_buttons(true);
  start_birds();
  // Needs read_map_position to have run, since until then both fields are 0.
  place_map(map_pos_x, map_pos_y);
  show_bosses(sav);
  show_levels(sav);
  // Tested after the icons are set up, so the intro starts over a map that is already filled in.
  if (tuto_is(sav, 1, TutoState::not_yet)) {
    start_intro(sav);
  } else {
    maps()->clip("submarine_cl")->goto_and_stop("da");
  }
  show_tip_or_hint(sav);
}

// Clamping the fields as well as the clip keeps the two equal from the start, even when the save
// holds a position outside the bounds.
void Map::read_map_position(const Store& sav) {
  map_pos_x = std::clamp(saved_coordinate(sav, map_pos_x_key, default_map_x), min_map_x, max_map_x);
  map_pos_y = std::clamp(saved_coordinate(sav, map_pos_y_key, default_map_y), min_map_y, max_map_y);
}

// Random start frames keep the six birds from moving in step.
void Map::start_birds() {
  for (int bird = 1; bird <= bird_count; ++bird)
    maps()->clip(numbered_name("bird_", bird))->goto_and_play(1 + DataMovieClip::_rnd(bird_start_frames));
}

void Map::show_bosses(const Store& sav) {
  for (int boss = 1; boss <= boss_count; ++boss) {
    Ref<MovieClip> icon = boss_icon(boss);
    const bool reached = save_equals(sav, level_boss_key(boss), 1);
    icon->set_visible(reached);
    // Frame 2 marks a boss recorded as dead, frame 1 one that is reached but still alive. An
    // unreached boss is hidden and its frame is left alone.
    if (reached) icon->goto_and_stop(save_equals(sav, level_boss_dead_key(boss), 1) ? 2 : 1);
  }
}

void Map::show_levels(const Store& sav) {
  for (int level = 1; level <= level_count; ++level) {
    Ref<MovieClip> icon = level_icon(level);
    // A level that is not open is hidden, and the continue skips its score and number texts.
    if (!save_equals(sav, level_key(level), 1)) {
      icon->goto_and_stop(1);
      icon->set_visible(false);
      continue;
    }
    const int total = items::level_collect_total(level);
    const double collected = save_number_or(sav, level_collect_key(level), 0);
    // collected is a double, so the division keeps its fraction: 3 of 4 gives 0.75 and then 75.
    // The test on total avoids dividing by zero.
    const int percent = total > 0 ? to_int(collected / total * 100) : 0;
    icon->goto_and_stop(collected >= total ? 2 : 1);
    icon->text_field("score_tx")->set_text(num_to_text(percent) + "%");
    icon->text_field("n_tx")->set_text(num_to_text(level));
  }
}

// Both branches must list the same events and handlers; one added only to the first would stay
// active after listen_stage(false).
void Map::listen_stage(bool on) {
  Stage& stage = runtime::stage();
  if (on) {
    registrations_.add_event_listener(stage, event::mouse_down, this, &Map::map_drag_f);
    registrations_.add_event_listener(stage, event::mouse_up, this, &Map::map_up_f);
    registrations_.add_event_listener(stage, event::click, this, &Map::click_f);
  } else {
    registrations_.remove_event_listener(stage, event::mouse_down, this, &Map::map_drag_f);
    registrations_.remove_event_listener(stage, event::mouse_up, this, &Map::map_up_f);
    registrations_.remove_event_listener(stage, event::click, this, &Map::click_f);
  }
}

void Map::listen_button(std::string_view button, void (Map::*handler)(), bool on) {
  Ref<MovieClip> target = clip(button);
  if (on) {
    registrations_.add_event_listener(*target, event::click, this, handler);
  } else {
    registrations_.remove_event_listener(*target, event::click, this, handler);
  }
}

void Map::listen_buttons(bool on, std::string_view except) {
  const std::array<std::pair<std::string_view, void (Map::*)()>, 3> buttons = {
      {{"gym_bt", &Map::bt_gym_f}, {"fitting_bt", &Map::bt_fit_f}, {"menu_bt", &Map::bt_menu_f}}};
  // The excepted button keeps whatever state it had, whether the others are being switched on or
  // off. The default empty name matches none, so all three change.
  for (const auto& [name, handler] : buttons)
    if (name != except) listen_button(name, handler, on);
}

Ref<MovieClip> Map::level_icon(int level) const { return maps()->clip(numbered_name("icon_", level)); }

Ref<MovieClip> Map::boss_icon(int boss) const { return maps()->clip(numbered_name("boss", boss, "_cl")); }

// Clamps again, so a caller may pass a raw position: x = 300 ends at 190 and x = -2000 at -1151.
void Map::place_map(double x, double y) {
  Ref<MovieClip> map = maps();
  map->set_x(std::clamp(x, min_map_x, max_map_x));
  map->set_y(std::clamp(y, min_map_y, max_map_y));
}

void Map::load_dress(MovieClip& figure, int outfit) { figure::dress_in_outfit(figure, figure::mannequin_skin, outfit); }

// While a preview is open the screen's own buttons take no taps: only the preview's act.
void Map::bt_fit_f() {
  if (!preview_ex) door::start(this, &Map::go_to_fit_f, screen_label::wardrobe);
}
void Map::bt_gym_f() {
  if (!preview_ex) door::start(this, &Map::go_to_gym_f, screen_label::gym);
}
void Map::bt_menu_f() {
  if (!preview_ex) door::start(this, &Map::go_to_menu_f, screen_label::menu);
}
// Has no preview_ex test, unlike the three above, because this button belongs to the preview and
// is used while one is open.
void Map::bt_play_f() { door::start(this, &Map::go_to_game_f, screen_label::level); }

// Each wait names itself to the door, the same method its button gave to door::start; a new exit
// needs both to agree.
void Map::go_to_fit_f() { door::leave_at_change_frame(this, &Map::go_to_fit_f); }
void Map::go_to_gym_f() { door::leave_at_change_frame(this, &Map::go_to_gym_f); }
void Map::go_to_menu_f() { door::leave_at_change_frame(this, &Map::go_to_menu_f); }
void Map::go_to_game_f() { door::leave_at_change_frame(this, &Map::go_to_game_f); }

void Map::delete_f() {
  // Drops the stage listeners too; the stage is not part of this screen, so they have to be
  // removed explicitly.
  registrations_.clear();
  music_->stop_f();
}

}  // namespace mw
