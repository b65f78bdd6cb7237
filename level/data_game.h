#pragma once
// The level state block: every tuning constant, flag, counter and entity record of one level
// run. The level screen derives from it, so every field is a member of the screen; the block
// itself has no behaviour. A screen is built anew for every run, so each run starts with the
// values given here.
//
// Units: pixels of the level screen (y grows downwards), px per frame, frames (60 a second).
// Fields the game keeps as 32-bit integers are `int` here (fractions are cut off through
// to_int where a value is stored into one; no field is unsigned, so differences never wrap).
#include <array>
#include <string_view>
#include <vector>

#include "level/records.h"
#include "shell/data_movie_clip.h"

namespace mw {

class DataGame : public DataMovieClip,
                 public CatRecord,
                 public LeaderTrail,
                 public FoxRecord,
                 public CatShots,
                 public FoxShots,
                 public BossBullets,
                 public BossRockets,
                 public FishRecord,
                 public FlyingFish,
                 public ChestRecord,
                 public BridgeRecord,
                 public PartDrops,
                 public PartPanels,
                 public VanishingTiles,
                 public WallRecord,
                 public TrapRecord,
                 public DoorRecord,
                 public TelePads,
                 public TurnBackZones,
                 public Confetti {
 public:
  explicit DataGame(std::string_view symbol_or_class) : DataMovieClip(symbol_or_class) {}

  // The record groups as one object each (for level/record_group.h).
  CatRecord& cats() { return *this; }
  LeaderTrail& trail() { return *this; }
  FoxRecord& foxes() { return *this; }

  // --- Tuning constants -------------------------------------------------------------------
  static constexpr double SPEED_WORLD_CONST = 4.5;  // run speed
  double speed_game = 4.5;                          // signed world speed: + right, - left
  static constexpr double RELOAD_TIME_WAR = 9000;   // reload points of one full reload
  static constexpr double MAX_SPEED_FOX = 4.5;
  static constexpr double MAX_SPEED_CAT = 4.5;
  static constexpr double SPEED_CAT = 4.5;
  static constexpr double MAX_SPEED_CAT_Y = -7;  // floor of arr_cat_acc while falling
  static constexpr double speed_acc_kick = 0.2;  // per-frame decay of a battle velocity
  static constexpr double cat_jump_speed = 3;    // px per unit of arr_cat_acc
  double speed_world_y = 6;                      // speed of a camera step
  int magnit_dist = 0;                           // extra reach of fish pick-up
  double koff_minus_bg5 = 0.6;                   // parallax factor of layer 4 (1 in theme 5)
  double koff_munis_bg4_y = 0.7;                 // layer 4's y against layer 5's (1 in theme 5)
  int boss_time = 60;
  int boss_attack = 16;
  int boss_attack_part = 1;
  int time_foxzilla_mode = 50;

  // --- Grid rows, scene counts, homes -----------------------------------------------------
  // Row r of the grid ("level" + r + "_y"), r = 0..20; row 0 is the ground line.
  static constexpr int level_y(int r) { return 475 - 60 * r; }
  int level0_y = 475;  // the ground line without the camera offset; nothing changes it
  // Scenes of level L ("level_size_" + L); 2 for 21..25, which no run builds.
  static constexpr int level_size_of(int level) {
    if (level == 2 || level == 13) return 6;
    if (level == 12 || (level >= 14 && level <= 20)) return 7;
    if (level >= 21 && level <= 25) return 2;
    return 5;
  }
  double level_size = 5;  // scenes of the running level (5 in a boss run)
  // Homes by cat index: running right ("cat_" + i + "_x"), running left ("cat2_" + i + "_x"),
  // and the distance from cat 3's home ("dist_" + i + "_x").
  static constexpr std::array<double, 4> cat_i_x = {180, 130.5, 81, 31.5};
  static constexpr std::array<double, 4> cat2_i_x = {585, 634.5, 684, 733.5};
  static constexpr std::array<double, 4> dist_i_x = {148.5, 99, 49.5, 0};
  // Walk-back budgets of a turn-around ("dist2_" + i + "_x"); 9999: not at the turning spot yet.
  std::array<double, 4> dist2_i_x = {0, 0, 0, 0};

  // --- Level identity and assembly --------------------------------------------------------
  int game_level = 0;       // level 1..20, or the boss number in a boss run
  int game_type_level = 0;  // world theme 1..5
  bool boss_mode = false;
  bool boss_mode2 = false;  // every boss run
  int direct_move = 1;      // scene slot code while building; then 1 right, 2 left
  int load_scene_type = 0;  // scene object list receiving the clips being built
  double dist_x = 0;        // distance run (765 once scene 1 is built)
  double dist_bg_2 = 0, dist_bg_3 = 0, dist_bg_4 = 0, dist_bg_5 = 0;  // width of one layer copy
  Ref<MovieClip> maska_zone, maska2_zone;                             // theme 5: masks of bg5_1 and bg5_2

  // --- Progress, camera and modes ---------------------------------------------------------
  double world_pos = 0;        // vertical world offset; the ground line is 475 + world_pos
  int world_pos_y = 0;         // camera steps above the ground (120 px each)
  bool world_go = false;       // a camera step is under way
  int world_direct = 0;        // 1 up, 2 down
  double temp_world_pos = 0;   // px moved in the current step
  double temp_world_pos2 = 0;  // world_pos when the step began
  int time_after_new = 0;      // frames since the last step ended, counted down from 10
  double cat1_const_y = 475;   // the leader's y minus world_pos
  int next_action = 0;         // entries of the leader trail
  int end_arr_before_battle = 0;
  bool battle_mode = false;
  bool back_mode = false;  // a turn-around runs
  double back_x = 0;       // dist_x when the turn-around began
  bool trap_mode = false;
  int trap_status = 0;  // 1 pushed back, 2 coming forward
  int trap_time = 0;
  bool cat_is_dead = false;
  int have_keys = 0;
  bool block_tele = true;
  int block_tele_time = 0;
  int temp_direct_mode = 0;  // run direction kept during a teleport flight
  Ref<MovieClip> teleball_cl;
  Ref<MovieClip> teleball_aim;  // the pad the ball flies to
  double teleball_x = 0, teleball_y = 0;
  double teleball_aim_x = 0, teleball_aim_y = 0;
  double teleball_temp = 0;  // speed_game kept during the flight
  bool teleball_need_down = false;
  int already_nap_tele = 1;   // camera step made during the flight: 0 none, 1 up, 2 down
  int already_nap_tele2 = 1;  // frames since arrival
  Ref<MovieClip> key_fly_cl;
  double key_fly_x = 0, key_fly_y = 0;
  Ref<MovieClip> key_cl;  // the key icon while a key is held
  Ref<MovieClip> start_cl;
  bool start_ex = false;
  Ref<MovieClip> finish_cl;
  bool finish_ex = false;
  Ref<MovieClip> fireworks_cl;
  int fireworks_status = 0;
  bool fireworks_ex = false;
  Ref<MovieClip> gift_cl;
  int gift_status = 0;  // n of the save key gift_<n>
  Ref<MovieClip> sheme_level_cl;
  bool sheme_level_ex = false;
  Ref<MovieClip> tuto_cl;
  Ref<MovieClip> pausa_var;
  Ref<MovieClip> final_table_cl;
  Ref<MovieClip> panel_battle_var;
  bool panel_battle_ex = false;
  int frame_panels = 0;  // battle panel side of the foxes: 2 running right, 1 left
  int time_load_defeat = 0;
  int fish_per_level = 0;
  int fish_per_level_2 = 0;  // double-fish bonus, a whole number
  int fish_per_level_overall = 0;
  Ref<MovieClip> sprite_var2, sprite_var3;

  // --- Bosses -----------------------------------------------------------------------------
  Ref<MovieClip> boss_cl;
  double boss_status = 0;  // 6: the final boss's intro in the boss-4 run
  double boss_hp = 0, boss_hp2 = 0;
  Ref<MovieClip> boss_zone_cl, boss_zone2_cl;
  Ref<MovieClip> boss_platform, boss_box_fall;
  int boss_box_fall_pos_cat = 0;
  double boss_speed_down = 0;
  Ref<MovieClip> mirrow_dead_cl, power_show_cl, power_fall_cl;
  int nap_fix = 1, nap_fix2 = 0, nap_fix3 = 0;
  Clips arr_pusok_rocket;  // boss 1: the smoke puffs its rockets leave

  // --- Skill flags (set once by the squad set-up) ----------------------------------------
  bool um_key = false;        // chained chests open
  bool um_wall = false;       // walls break
  bool um_see = false;        // hidden and magic elements show and carry
  bool um_see_empty = false;  // stone elements fade
  bool um_teleport = false;
  double um_trap_dist = 100;
  bool um_healing = false;
  double um_healing_power = 1;
  bool um_double_fish = false;
  double um_double_fish_power = 0;
  bool um_crit = false;
  double um_crit_power = 100;
  bool um_boost_attack = false;
  double um_boost_attack_power = 0;
  bool um_boost_hp = false;
  double um_boost_hp_power = 0;
  bool um_boost_speed = false;
  double um_boost_speed_power = 0;

  // --- Level objects kept as single lists -------------------------------------------------
  Clips arr_bt_skin;        // levers: frame 1 up, 2 pressed; lever k lowers drawbridge k
  Clips arr_key_door_skin;  // keys lying in the level
  Clips arr_dead_skin;      // zones over water or pits
  Clips arr_up_skin;        // floor zones

  // --- Lists that are no records ----------------------------------------------------------
  std::array<Clips, 16> arr_scene;      // "arr_scene_" + k: every clip built for scene k but fish
  Clips arr_enemy_in_battle;            // fox clips of the current battle; slot = position + 1
  Clips arr_last_frame;                 // one-shot effects, removed on their last frame
  std::vector<int> arr_all_rnd_wear;    // random outfit pool, drawn without replacement
  std::vector<int> arr_without_weapon;  // the outfits without a hand part
  Numbers arr_temp;                     // scratch of the drop choice and boss 3's target

  // --- Fields no behaviour depends on -----------------------------------------------------
  bool um_trap = false;
  bool first_hit_in_battle = false;
  double cat_jump_x = 0, cat_fall_x = 0;
  bool new_screen = false;
  double acp_world_pos = 0;
  double dist_bg_1 = 0;
  Ref<MovieClip> boss_scale_cl;
  int scene_max = 0;
  double dist_back = 0, screen_back_x = 0;
  bool dead = false;
  double timer_move_world_battle = 0;
  Numbers arr_order_levels;
  Clips arr_world_skin, arr_tree_skin, arr_down_skin, arr_key_skin;
  Numbers arr_key_id;
};

}  // namespace mw
