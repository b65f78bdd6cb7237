#pragma once
// The level screen on "loc1": one level run from the level scheme to the result table.
//
// The constructor builds the squad from the save store and has the scene builders assemble the
// level (level/content/scene_registry.h); a key release or a tap starts the start walk, after
// which the run handlers world_f, arrow_f, cats_f, enemy_f and other_f run in that order with
// the jump input. Every exit goes through the door and delete_f, which removes every handler
// the screen registered.
//
// The members are grouped by the area that owns them; each area has a source file of its own
// (level/<area>.cpp).
#include <string_view>
#include <vector>

#include "audio/load_music.h"
#include "audio/load_sounds.h"
#include "items/data_item.h"
#include "level/data_game.h"
#include "platform/display/event.h"
#include "platform/display/registrations.h"

namespace mw {

class Game : public DataGame {
 public:
  Game();

  // --- Set-up (game.cpp, squad_setup.cpp) -------------------------------------------------
  void init();
  void qua_f();  // quality button: stage quality LOW <-> HIGH
  // Run pose setters by run type; each dresses the cat again.
  void load_cat_run(int i);
  void load_cat_jump(int i);  // also starts the jump: acc 5, jump 1, fall 0
  void load_cat_fall(int i);

  // --- Level start (level_start.cpp) ------------------------------------------------------
  void init_location();
  void load_world(int t);
  void start_run_f();     // stage key up while the scheme shows
  void start_run_bt_f();  // stage click while the scheme shows
  void load_run_music();
  void cat_from_castle_f();  // the start walk
  void add_function();       // registers the run handlers and the jump input
  // Calls the scene builder of that composed name ("load_level_" + L + "_" + n, ...) with the
  // slot code and the scene list set; false when no builder has that name.
  bool build_scene(std::string_view name, int slot_code, int list);

  // --- First-run tutorial and hooks (tutorial.cpp) ----------------------------------------
  void tuto5_f();
  void tuto6_f();
  void tuto7_f();
  void tuto5_click_f();
  void tuto6_click_f();
  void tuto7_click_f();
  void tuto7_key_down_f(Event& e);
  void add_score_brisa() {}
  void ch_all_achives() {}
  void add_achive(int) {}

  // --- Scrolling and camera (scrolling.cpp) -----------------------------------------------
  void move_world();
  void move_world_y();

  // --- Hazards and pickups (world_loop.cpp) -----------------------------------------------
  void world_f();
  void rembo_shot_f();
  void got_key_f();
  void add_key_from_chest(double x, double y);

  // --- Turn-arounds and teleports (turn_around.cpp, teleport.cpp) -------------------------
  void re_direct();
  void to_back_f();
  void to_forward_f();
  void teleport_f();
  void teleport2_f();

  // --- Pit falls, effects, holiday extras (pit_fall.cpp, other_loop.cpp, holiday.cpp) -----
  void cat_dead_fall_f();
  void other_f();
  void gift_f();
  void fireworks_f();

  // --- Squad movement (squad_movement.cpp) ------------------------------------------------
  void cats_f();
  void key_down_f(Event& e);
  void click_f();

  // --- Run services (run_services.cpp) ----------------------------------------------------
  void add_fish(double x, double y, double type, double value);
  void add_score(double n);
  void get_ticket(int kind);
  int chest_disposable(double id) const;

  // --- Poses, dressing and probes (poses.cpp, probes.cpp) ---------------------------------
  void load_cat_detail(int i);
  void load_cat_reload(int i);
  void load_cat_wait(int i);
  void load_cat_run2(int i);
  void load_cat_brake(int i);
  void load_cat_dead(int i);
  void load_fox_detail(int n);
  int ch_without_weapon(double id) const;
  int ch_hit_cat_down(int i);
  int ch_cats_on_stay();
  int ch_hit_cat_down_only_check(int i) const;
  int ch_hit_wall_battle(int i) const;
  int fox_ch_hit_wall_in_battle(int n) const;
  int ex_cat_left(double x) const;
  int ex_cat_left2(double x) const;
  int ch_forward_ex_enemy(double x) const;
  int ch_ex_cat_status_none_4() const;
  void add_enemy_in_battle(const Ref<MovieClip>& fox);
  int ch_ex_enemy_in_battle(const Ref<MovieClip>& fox) const;

  // --- Finish walk and result tables (finish.cpp, result_table.cpp) -----------------------
  void cats_go_finish_f();
  void load_final_table(int result);  // 1 defeat, 2 victory

  // --- Pause and leaving (pause.cpp, leaving.cpp) -----------------------------------------
  void pausa_f();
  void pausa2_f();
  void stop_all();
  void play_all();
  void bt_again_f();
  void bt_map_f();
  void go_again_f();
  void go_map_f();
  void go_art_f();
  void delete_f();

  // --- Battle (battle*.cpp) ---------------------------------------------------------------
  // The battle half of cats_f: the battle start and the per-cat battle step, then the battle
  // end with the hand-over to the regroup. cats_f calls them after the leader's physics, in
  // this order, and returns when battle_end_step answers true (cats_f was removed).
  void battle_step();
  bool battle_end_step();
  void go_after_battle_f();
  void arrow_f();
  void enemy_f();
  void set_damage_to_fox(double damage, int n);
  int set_damage_to_cat(double damage, int i);
  void set_damage_to_boss(double damage);
  void add_crit(double x, double y);
  void add_panel_battle();
  void defeat_f();
  void load_defeat_f();

  // --- Placed parts of the screen ---------------------------------------------------------
  Ref<MovieClip> zone(std::string_view name) const { return clip(name); }
  Ref<MovieClip> leader() const { return arr_cat_skin.empty() ? Ref<MovieClip>() : arr_cat_skin[0]; }

  // --- Screen state outside the state block -----------------------------------------------
  bool can_add_jump_to = true;  // false in the first-run tutorial run
  double brisa_score_my = 0;

  // Every listener and frame handler the screen registers goes through here, so that delete_f
  // removes them all with one clear().
  Registrations registrations;

  // Players and the item data of the screen.
  items::DataItem _data_item;
  LoadSounds _sounds;
  Ref<LoadMusic> _music = make<LoadMusic>();
};

}  // namespace mw
