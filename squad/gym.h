#pragma once
// The gym on "gym_frame": the cats spend their experience pools on trained attack, hp and speed.
//
// The four cats stand at their homes in gym uniform. Choosing a cat that has experience walks it
// to the training spot; holding a training zone moves experience each frame from its pool into
// the zone's stat, with a level-up whenever the progress passes the threshold. The end of a hold
// (a release, or a press lost to the window or the system) writes the store to disk and leaves
// the cat standing tired. The panel shows the four pools and one cat's trained levels. The menu
// button leads back to the map through the door.
#include "audio/load_music.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"
#include "save/save_store.h"

namespace mw {

class Gym : public MovieClip {
 public:
  Gym();

  // Stage handlers: press, release (also a lost press), and the menu button.
  void map_drag_f();
  void map_up_f();
  void bt_play_f();
  // Per-frame handlers: the screen, the tutorial steps, the door wait.
  void engine_f();
  void tuto10_f();
  void tuto11_f();
  void go_to_game_f();
  // The exit routine: removes every handler and unhooks the music.
  void delete_f();

  void set_speed();
  int all_cat_sost_0() const;
  void stop_traning();
  // The panel: 0 the pools, 1..4 cat p, 5 the chosen cat.
  void load_data(int p);
  // The level-up test of cat n (1..4), then its panel texts and bars.
  void load_data2(int n);
  // Dresses a figure in the gym uniform of cat n.
  static void load_dress(MovieClip& figure, int n);

  int chose_cat = 0;                  // 1..4, 0 none
  int cat_sost[5] = {0, 0, 0, 0, 0};  // gym cat state of cat N at [N]; [0] unused
  int sko_cat = 12;                   // walking step, px per frame on each axis
  int start_traning = 0;              // 0 none, 1 attack, 2 hp, 3 speed
  int speed_traning = 0;              // experience moved per frame of a hold
  int last_load_data = 0;
  Ref<MovieClip> tuto_cl;
  Ref<MovieClip> main_tm;

  // Gym cat states.
  static constexpr int at_home = 0, to_spot = 1, going_home = 2, standing = 3, tired = 4;
  static constexpr int cat_count = 4;

 private:
  void start_fish();
  void walk(int n);
  void arrive(int n, int state);
  void send_home(int n);
  void choose(int n);
  void start_hold(int zone);
  void show_hints_on_hover();
  void stop_hints();
  void show_panel_on_hover();
  void draw_cat_numbers(int k);
  void start_tutorial(Store& sav);
  // Every flush of the screen: the numbers it reads, stored within their bounds, then the flush.
  void flush_save();
  void replace_tip(const char* tip);

  Ref<MovieClip> cat_clip(int n) const;
  Ref<MovieClip> pose_of(int n) const;
  double pool(int n) const;
  bool over(const char* name, int i) const;

  Registrations registrations_;
  Ref<LoadMusic> music_ = make<LoadMusic>();
};

}  // namespace mw
