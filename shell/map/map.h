#pragma once
// The world map on "map_frame": the level-select screen.
//
// It shows the map clip with the icons of the open levels (each with its collection percent)
// and of the bosses reached, lets the player drag the map (the position is saved at every
// release), plays the scripted intro on the first visit of a new game, shows at most one
// tutorial tip or hint per visit, and offers the wardrobe, the gym and the menu. A tap on a
// level or boss icon opens its preview, whose play button starts the level. Every exit goes
// through the door.
#include <cstdint>
#include <string_view>
#include <utility>

#include "audio/load_music.h"
#include "audio/load_sounds.h"
#include "items/data_item.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "platform/services/store.h"

namespace mw {

class Map : public MovieClip {
 public:
  Map();

  // Stage handlers: press, release and the map tap (decor, boss and level icons).
  void map_drag_f(Event& e);
  void map_up_f();
  void click_f(Event& e);
  // Stage handlers of a hint and of the last tutorial tip: any tap removes them.
  void remove_tips_f();
  void tuto13_f();

  // Per-frame handlers: the drag and the click delay; the map intro.
  void engine_f();
  void tuto1_f();

  // Buttons of the screen and of the preview.
  void bt_fit_f();
  void bt_gym_f();
  void bt_menu_f();
  void bt_play_f();
  void close_preview_f();

  // Door waits, one per exit.
  void go_to_fit_f();
  void go_to_gym_f();
  void go_to_menu_f();
  void go_to_game_f();
  // The exit routine: removes every handler the screen registered and unhooks its music.
  void delete_f();

  // Dresses a preview figure in one outfit on the mannequin skin.
  static void load_dress(MovieClip& figure, int outfit);

  double map_pos_x = 0, map_pos_y = 0;  // map position at the end of the last drag
  double mouse_x = 0, mouse_y = 0;      // pointer when the current press began
  bool mad_drag = false;                // a press on the map is in progress
  bool preview_ex = false;              // a level or boss preview is open
  std::int64_t time_after_open = 0;     // map taps are ignored while above 0
  int status_sub = 1;                   // intro step
  int time_sub = 60;                    // intro countdown
  int speed_map = 8;                    // intro pan, px per frame
  Ref<MovieClip> tuto1_cl;              // the tip or hint on screen
  Ref<MovieClip> main_tm;

 private:
  // Set-up.
  void read_map_position(const Store& sav);
  void start_birds();
  void show_bosses(const Store& sav);
  void show_levels(const Store& sav);
  void start_intro(Store& sav);
  void show_tip_or_hint(Store& sav);

  // Handler wiring.
  void listen_stage(bool on);
  void listen_button(std::string_view button, void (Map::*handler)(), bool on);
  // The wardrobe, gym and menu buttons, but `except`.
  void listen_buttons(bool on, std::string_view except = {});
  void listen_preview_buttons(bool on);

  // Tips and hints.
  void show_tip(std::string_view tip, double x, double y);
  // A hint goes away at the next tap.
  void show_hint(std::string_view hint);
  void remove_tip();
  void keep_only_button(std::string_view button);

  // Previews.
  void play_decor_at(double x, double y);
  void open_boss_preview(int boss);
  void open_level_preview(int level);
  void show_chests(int level);
  void show_costumes(int level);
  void show_needed_abilities(int level);
  void show_squad_abilities();

  Ref<MovieClip> maps() const { return clip("maps_cl"); }
  Ref<MovieClip> panel_zone() const { return clip("panel_zone"); }
  Ref<MovieClip> level_icon(int level) const;
  Ref<MovieClip> boss_icon(int boss) const;
  // A stage point in this screen's own coordinates.
  std::pair<double, double> local_point(double stage_x, double stage_y) const;
  // Places the map, kept within the drag bounds.
  void place_map(double x, double y);

  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
  LoadSounds sounds_;
  items::DataItem data_item_;
  Ref<MovieClip> preview_;
};

}  // namespace mw
