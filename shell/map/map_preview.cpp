// Taps on the map and the previews they open. A tap plays the decor object under it and opens
// the preview of the first reached boss or open level under it; the preview shows what the
// level holds and the abilities it calls for, and its play button leaves for the level.
#include "items/skills.h"
#include "platform/services/trace.h"
#include "save/game_counts.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/main_timeline.h"
#include "shell/map/level_preview_tables.h"
#include "shell/map/map.h"
#include "shell/map/numbered_name.h"

namespace mw {
namespace {
constexpr int decor_count = 46;
constexpr double preview_x = 382, preview_y = 187;
constexpr int squad_row_frame = 5;
constexpr int squad_slots = 4;
constexpr int chest_opened = 2;
constexpr int close_delay_frames = 10;  // the closing tap itself reaches the map afterwards
}  // namespace

// engine_f lowers time_after_open once a frame, so taps count again when it reaches 0: set to 10
// on closing a preview, it blocks them for ten runs of engine_f. The decor plays first and never
// stops the search, so one tap can both play an object and open a preview.
void Map::click_f(Event& e) {
  if (time_after_open > 0 || preview_ex) return;
  play_decor_at(e.stage_x, e.stage_y);
  const Store& sav = Main::sav();
  // Bosses are tried before levels, so where a reached boss and a level icon overlap the boss
  // wins. Each match returns, which keeps a tap to one preview.
  for (int boss = 1; boss <= boss_count; ++boss)
    if (boss_icon(boss)->hit_test_point(e.stage_x, e.stage_y) && save_equals(sav, level_boss_key(boss), 1)) {
      open_boss_preview(boss);
      return;
    }
  for (int level = 1; level <= level_count; ++level) {
    Ref<MovieClip> icon = level_icon(level);
    // The icon's visibility alone decides whether a level can be opened; the save is not asked
    // again here.
    if (icon->visible() && icon->hit_test_point(e.stage_x, e.stage_y)) {
      open_level_preview(level);
      return;
    }
  }
}

// Where objects overlap, only the one with the lowest number plays. The hit test uses the object's
// "telo" child, so the rest of its artwork does not react.
void Map::play_decor_at(double x, double y) {
  Ref<MovieClip> decor_layer = maps()->clip("map2");
  for (int n = 1; n <= decor_count; ++n) {
    Ref<MovieClip> decor = decor_layer->clip(numbered_name("obj_aim_", n));
    if (!decor->clip("telo")->hit_test_point(x, y)) continue;
    decor->play();
    return;
  }
}

// Setting preview_ex stops taps and dragging on the map until close_preview_f clears it. During
// the intro, tuto1_f also waits for this flag before it removes its tip and starts engine_f.
void Map::open_boss_preview(int boss) {
  Main::cross_screen.choose_boss(boss);
  preview_ex = true;
  preview_ = DataMovieClip::_sp(preview_, "preview2_level_table_vaz", panel_zone(), preview_x, preview_y);
  listen_preview_buttons(true);
  Ref<MovieClip> sketch = preview_->clip("boss_sketch");
  // Frame 2 marks a boss saved as dead, frame 1 any other. The frame is set before "s2" is looked
  // up, so the boss number goes to the clip of the frame now showing.
  sketch->goto_and_stop(save_equals(Main::sav(), level_boss_dead_key(boss), 1) ? 2 : 1);
  sketch->clip("s2")->goto_and_stop(boss);
  trace::emit("map", {{"op", "preview"}, {"boss", boss}});
}

void Map::open_level_preview(int level) {
  Main::cross_screen.choose_level(level);
  preview_ex = true;
  preview_ = DataMovieClip::_sp(preview_, "preview_level_table_vaz", panel_zone(), preview_x, preview_y);
  listen_preview_buttons(true);
  preview_->clip("name_level_cl")->goto_and_stop(level);
  show_chests(level);
  show_costumes(level);
  show_needed_abilities(level);
  show_squad_abilities();
  trace::emit("map", {{"op", "preview"}, {"level", level}});
}

// The number of chests picks the row's frame as well as the clips to fill: three chests show frame
// 3 and set c_1 to c_3. The save is keyed by the chest that chest_in_slot gives, not by the slot
// number.
void Map::show_chests(int level) {
  Ref<MovieClip> row = preview_->clip("arr_chest");
  const int slots = data_item_.got_chest_on_level(level);
  row->goto_and_stop(slots);
  for (int slot = 1; slot <= slots; ++slot) {
    const bool opened = save_equals(Main::sav(), chest_key(level, chest_in_slot(level, slot)), chest_opened);
    row->clip(numbered_name("c_", slot))->goto_and_stop(opened ? 2 : 1);
  }
}

// Costumes count from 0 but clips from 1, so costume 0 goes on m_1.
void Map::show_costumes(int level) {
  Ref<MovieClip> row = preview_->clip("arr_wear");
  const int figures = data_item_.got_enemy_on_level(level);
  row->goto_and_stop(figures);
  for (int i = 0; i < figures; ++i)
    load_dress(*row->clip(numbered_name("m_", i + 1)), data_item_.got_costumes_on_level(level, i));
}

// The row's frame is one more than the number of icons it holds: frame 4 fills s_1 to s_3, and
// frame 1 fills none.
void Map::show_needed_abilities(int level) {
  Ref<MovieClip> row = preview_->clip("arr_aby");
  const int frame = got_aby_on_level(level);
  row->goto_and_stop(frame);
  for (int i = 0; i <= frame - 2; ++i)
    row->clip(numbered_name("s_", i + 1))->goto_and_stop(got_aby_on_level_arr(level, i));
}

// Icons are packed from the left in cat order. If the first three cats have 3, 0 and 5 saved, s_1
// shows 3 and s_2 shows 5, as next moves only for a valid icon. Only s_1 to s_4 are reset here, so
// cat_count must stay within squad_slots.
void Map::show_squad_abilities() {
  Ref<MovieClip> row = preview_->clip("arr_aby2");
  row->goto_and_stop(squad_row_frame);
  for (int slot = 1; slot <= squad_slots; ++slot)
    row->clip(numbered_name("s_", slot))->goto_and_stop(items::no_skill_icon);
  int next = 1;
  for (int cat = 0; cat < cat_count; ++cat) {
    // Only a family icon counts; anything else in the save is no ability.
    const int icon = save_int_or(Main::sav(), cat_key(cat, CatField::set_aby), 0);
    if (icon < 1 || icon > items::skill_family_count) continue;
    row->clip(numbered_name("s_", next++))->goto_and_stop(icon);
  }
  // Slots still on the empty icon were not filled and are hidden. This needs no_skill_icon to lie
  // outside 1 to skill_family_count, or a real ability would vanish too.
  for (int slot = 1; slot <= squad_slots; ++slot) {
    Ref<MovieClip> icon = row->clip(numbered_name("s_", slot));
    if (icon->current_frame() == items::no_skill_icon) icon->set_visible(false);
  }
}

// Both buttons are found through preview_, so the listeners have to be removed while it is still
// set.
void Map::listen_preview_buttons(bool on) {
  if (!preview_) return;
  Ref<MovieClip> play = preview_->clip("again_bt");
  Ref<MovieClip> close = preview_->clip("close_bt");
  if (on) {
    registrations_.add_event_listener(*play, event::click, this, &Map::bt_play_f);
    registrations_.add_event_listener(*close, event::click, this, &Map::close_preview_f);
  } else {
    registrations_.remove_event_listener(*play, event::click, this, &Map::bt_play_f);
    registrations_.remove_event_listener(*close, event::click, this, &Map::close_preview_f);
  }
}

// The listeners go first, because the later steps remove the preview and clear preview_.
void Map::close_preview_f() {
  listen_preview_buttons(false);
  if (preview_) DataMovieClip::_re(preview_, panel_zone());
  preview_ = nullptr;
  preview_ex = false;
  time_after_open = close_delay_frames;
}

}  // namespace mw
