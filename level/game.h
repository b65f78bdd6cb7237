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
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "audio/load_music.h"
#include "audio/load_sounds.h"
#include "items/data_item.h"
#include "items/skills.h"
#include "level/data_game.h"
#include "level/record_group.h"
#include "platform/display/event.h"
#include "platform/display/registrations.h"

namespace mw {

class Game : public DataGame {
 public:
  Game();

  // --- Set-up (game.cpp, poses.cpp) -------------------------------------------------------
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
  void add_jump_input();
  void remove_jump_input();
  // Whether a jump input would start a jump now: on a floor, outside a battle and a pause.
  bool may_jump() const;
  // Calls the scene builder of that composed name ("load_level_" + L + "_" + n, ...) with the
  // slot code and the scene list set; false when no builder has that name.
  bool build_scene(std::string_view name, int slot_code, int list);
  // World theme 1..5 of a level, or of a boss run.
  static int theme_of(int level, bool boss_run);
  // The dead zone (by build index) that pulling lever `lever` moves out of the way, -1 for none:
  // in level 9 the one under its drawbridge, in level 18 the one under each lever's drawbridge
  // (with um_see_empty lever 1's is the third, since the second is built only with the skill).
  static int dead_zone_moved_by_lever(int level, std::size_t lever, bool um_see_empty);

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
  // The camera step of world_f; begin and advance are shared with the teleport flight.
  void camera_step();
  void begin_camera_step(int direction, double speed);
  bool advance_camera_step();  // true when the step ended

  // --- Hazards and pickups (world_loop.cpp) -----------------------------------------------
  void world_f();
  void rembo_shot_f();
  void got_key_f();
  void add_key_from_chest(double x, double y);
  // The level a chest is saved under (level 20 in the final boss run, which built its scenes).
  int chest_level() const;

  // --- Turn-arounds and teleports (turn_around.cpp, teleport.cpp) -------------------------
  void re_direct();
  void to_back_f();
  void to_forward_f();
  void start_teleport(std::size_t pad);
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
  // Followers read the trail this many entries back: 12, 23 and 34 for followers 1..3.
  static int follower_delay(int i);
  // Appends the leader's y (screen or world-relative) and its three frames to the trail.
  void record_trail(double y);
  // The trail entry follower i reads now; nothing (and a counted miss) when out of range.
  std::optional<std::size_t> trail_entry(int i);
  // Follower i takes the facing and the pose of entry e; with own_run_type the run, jump and
  // fall poses are translated into its own run type.
  void replay_frames(int i, std::size_t e, bool own_run_type);
  // Every follower takes its trail height, and with frames its facing and pose.
  void replay_followers(bool own_run_type, bool frames);
  // The leader's jump and fall with landings; poses only outside a battle.
  void leader_vertical_step(bool poses);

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
  // Pose clip `cat1` of cat i; empty when there is no such cat.
  Ref<MovieClip> pose_of(int i) const;
  // Jumps cat i's pose clip to a frame and dresses it again.
  void set_cat_pose(int i, int frame);
  bool flying(int i) const;
  // A run-type-1 pose frame (1 run, 2 jump, 3 fall) in cat i's run type.
  int run_type_pose(int i, int pose) const;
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
  void delete_enemy_in_battle(const Ref<MovieClip>& fox);
  Ref<MovieClip> cat_clip(int i) const;
  Ref<MovieClip> first_living_cat() const;
  double ground_line() const;  // 475 + world_pos

  // --- Finish walk and result tables (finish.cpp, result_table.cpp) -----------------------
  void cats_go_finish_f();
  void load_final_table(int result);  // 1 defeat, 2 victory
  // Dresses a figure as squad member k of the record, with skin index `skin`.
  void comics_dress(MovieClip& cat, int skin, int k) const;
  // Dresses a mannequin in the owned parts of outfit id.
  void load_dress(MovieClip& cat, double id) const;

  // --- Pause and leaving (pause.cpp, leaving.cpp) -----------------------------------------
  void pausa_f();
  void pausa2_f();
  void resume_bt_f(Event& e);  // the Resume button: resumes, and the tap goes no further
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
  // this order.
  void battle_step();
  void battle_end_step();
  void go_after_battle_f();  // the regroup
  void arrow_f();            // cat shots and fox shots
  void enemy_f();            // the foxes
  // Damage: the hit points, the panel slot, the damage number; a fox's death with its part
  // drop; a cat's death (1) with the defeat when none is left; the boss's bar and death.
  // `crit` marks a critical hit in the trace.
  void set_damage_to_fox(double damage, int n, bool crit = false);
  int set_damage_to_cat(double damage, int i);
  void set_damage_to_boss(double damage);
  int all_cat_is_dead() const;  // 1 when no cat has hit points above 0 (also with none left)
  void add_crit(double x, double y);
  void add_panel_battle();
  void remove_panel_battle();
  void defeat_f();
  void load_defeat_f();
  bool defeat_started = false;  // the defeat wait runs (traced once)

  // --- Bosses (boss_*.cpp) ----------------------------------------------------------------
  // The boss handlers, registered by the arena's builder; each removes itself once the boss's
  // death animation has ended.
  void foxzilla_f();
  void foxzilla_move_f();  // boss 1's backwards slide after its intro
  void foxser_f();
  void gladofox_f();
  void fix_this_f();  // the screen shake, once a run
  void mirrow_dead_f();  // the final cut-scene, in every frame
  void foxosord_f();     // the final fight and the way out
  bool gladofox_woken = false;  // boss 3's intro cue that must fire once
  int battle_foxes = 0;  // foxes that joined the battle that runs (traced at its end)

  // --- Placed parts of the screen ---------------------------------------------------------
  Ref<MovieClip> zone(std::string_view name) const { return clip(name); }
  // The leader, index 0 of the cat record; empty once no cat is left.
  Ref<MovieClip> leader() const { return arr_cat_skin.empty() ? Ref<MovieClip>() : arr_cat_skin[0]; }

  // --- Screen state outside the state block -----------------------------------------------
  bool can_add_jump_to = true;  // false in the first-run tutorial run
  double brisa_score_my = 0;
  int trail_misses = 0;   // trail reads out of range (none in a sound run)
  bool boss_zone_touched = false;  // the leader has touched boss_zone2_cl
  Clips stopped_figures;  // what stop_all stopped, for play_all

  // Picked keys flying to the panel, each on its own.
  struct FlyingKeys {
    Clips clips;
    Numbers x, y;
    template <class S>
    static auto arrays(S& s) {
      return std::tie(s.clips, s.x, s.y);
    }
  } flying_keys;

  // Every listener and frame handler the screen registers goes through here, so that delete_f
  // removes them all with one clear().
  Registrations registrations;

  // Players and the item data of the screen.
  items::DataItem _data_item;
  LoadSounds _sounds;
  Ref<LoadMusic> _music = make<LoadMusic>();

 private:
  // Set-up.
  void add_squad_cat(int k);
  void add_skill(const items::SkillContribution& skill);
  void fill_random_pool(bool level_20);
  void start_final_boss_run();
  void start_run();

  // Movement.
  void trap_recoil_step();
  void fall_substep(bool poses);
  void land(bool poses);
  void turn_back_zones();
  void jump();

  // Scrolling.
  void scroll_pair(int n, double factor, double spacing, double bound_right, double bound_left);

  // world_f's tests, in their order; test_traps answers false when the run ended.
  bool meet_hazards();
  void test_dead_zones();
  void test_walls();
  void test_doors();
  void test_bridges();
  void test_fish();
  void test_levers();
  void lower_dead_zone_under_bridge(std::size_t lever);
  void test_key_pickups();
  void test_teleports();
  void test_finish();
  // Level 20's trigger of the final cut-scene: the leader's first touch is traced.
  void test_boss_zone();
  void test_start_gate();
  void test_chests();
  bool test_traps();
  void start_trap_recoil();
  bool leave_trap_victim();

  // Turn-arounds and teleports.
  void turn_around_step(int to);
  void end_turn_around(int to);
  bool ball_passed_aim() const;
  void teleport_camera_step();
  void arrive_teleport();

  // other_f's steps and the holiday extras.
  void remove_finished_effects();
  void count_down_part_panels();
  void animate_vanishing_tiles();
  void fly_fish();
  void credit_part_drop();
  void burst_fireworks();
  void move_confetti();

  // Tutorial.
  void hold_for_tip(int n, const char* tip);
  void close_tip(int n);
  void end_jump_tip();

  // Result tables. These write memory only; load_final_table flushes once for all of them.
  void write_unlocks(Store& sav);
  // Whether any fish (the bonus included) went into the pools.
  bool pay_fish(Store& sav);
  void show_chest_row(const Store& sav);
  void show_costume_row(Store& sav);

  Ref<MovieClip> floor_under(const MovieClip& probe) const;
};

}  // namespace mw
