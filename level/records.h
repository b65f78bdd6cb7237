#pragma once
// The record groups of the level state block. Each group keeps the arrays' own names and lists
// them once in `arrays`, so that level/record_group.h can append, splice and check them as one.
// Numbers are doubles (the cut-off of int fields happens where a value is stored into one).
#include <tuple>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/ref.h"

namespace mw {

using Clips = std::vector<Ref<MovieClip>>;
using Numbers = std::vector<double>;

// The squad: index 0 the leader, 1..3 the followers in squad order.
struct CatRecord {
  Clips arr_cat_skin;     // the cat's figure clip `cat_vaz`
  Numbers arr_cat_skin2;  // save index 0..3 (skin frame k + 1); stays with the cat
  Numbers arr_cat_speed;
  Numbers arr_cat_attack;
  Numbers arr_cat_hp;
  Numbers arr_cat_hp2;   // full hp
  Numbers arr_cat_head;  // outfit ids worn, 0 none
  Numbers arr_cat_body;
  Numbers arr_cat_hand;       // hand part, set weapon id or 228 + superset id
  Numbers arr_cat_type;       // attack type: 1 contact, 2 projectile
  Numbers arr_cat_status;     // 1 at the start, 68 while dying, battle and regroup states
  Numbers arr_cat_acc;        // vertical factor of the jump and fall
  Numbers arr_cat_must_jump;  // always 0
  Numbers arr_cat_must_fall;  // always 0
  Numbers arr_cat_kick;       // horizontal battle velocity
  Numbers arr_cat_shot;       // 1 while a shot waits for the release frame
  Numbers arr_cat_jump;       // 1 while rising
  Numbers arr_cat_fall;       // 1 while falling
  Numbers arr_cat_time_fall;  // frames of a fall without floor checks
  Numbers arr_cat_reload;
  Numbers arr_cat_reload2;
  Numbers arr_cat_reload_mode;
  Numbers arr_cat_artefact;  // 228 + superset id, 0 without a superset
  Numbers arr_cat_reload_speed;
  Numbers arr_cat_replay_mode;  // 1 while replaying the leader trail
  Numbers arr_cat_attack_frame;
  Numbers arr_cat_type_run;     // 1 normal, 2 flying
  Numbers arr_cat_type_sounds;  // attack sound id

  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_cat_skin, s.arr_cat_skin2, s.arr_cat_speed, s.arr_cat_attack, s.arr_cat_hp, s.arr_cat_hp2,
                    s.arr_cat_head, s.arr_cat_body, s.arr_cat_hand, s.arr_cat_type, s.arr_cat_status, s.arr_cat_acc,
                    s.arr_cat_must_jump, s.arr_cat_must_fall, s.arr_cat_kick, s.arr_cat_shot, s.arr_cat_jump,
                    s.arr_cat_fall, s.arr_cat_time_fall, s.arr_cat_reload, s.arr_cat_reload2, s.arr_cat_reload_mode,
                    s.arr_cat_artefact, s.arr_cat_reload_speed, s.arr_cat_replay_mode, s.arr_cat_attack_frame,
                    s.arr_cat_type_run, s.arr_cat_type_sounds);
  }
};

// One entry a frame of the leader's movement; followers replay it 11, 22 and 33 frames late.
// The start walk alone records x; the other appenders leave it out, so it is shorter.
struct LeaderTrail {
  Numbers arr_cat_moves_x;       // leader x, start walk only (not in `arrays`)
  Numbers arr_cat_moves_y;       // screen y in the start walk, world-relative y afterwards
  Numbers arr_cat_moves_frame;   // outer clip frame (facing)
  Numbers arr_cat_moves_frame2;  // pose frame of `cat1`
  Numbers arr_cat_moves_frame3;  // frame of the figure `cat1.cat2`

  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_cat_moves_y, s.arr_cat_moves_frame, s.arr_cat_moves_frame2, s.arr_cat_moves_frame3);
  }
};

// One entry per placed fox, in placement order; never shortened (a dead fox keeps status 4).
struct FoxRecord {
  Clips arr_fox_skin;
  Numbers arr_fox_skin2;  // skin frame, 5
  Numbers arr_fox_speed;
  Numbers arr_fox_attack;
  Numbers arr_fox_hp;
  Numbers arr_fox_hp2;
  Numbers arr_fox_body;
  Numbers arr_fox_hand;
  Numbers arr_fox_head;
  Numbers arr_fox_type;    // 1 contact, 2 projectile
  Numbers arr_fox_status;  // 1 at placement, 4 dead, battle states
  Numbers arr_fox_kick;
  Numbers arr_fox_shot;
  Numbers arr_fox_wear;  // outfit id, key of the projectile frame
  Numbers arr_fox_reload;
  Numbers arr_fox_reload2;
  Numbers arr_fox_reload_mode;
  Numbers arr_fox_reload_speed;  // speed + 30
  Numbers arr_fox_attack_frame;
  Numbers arr_fox_pos_in_battle;  // battle panel slot 1..4, 0 before its first battle
  Numbers arr_fox_type_sounds;
  Numbers arr_fox_random_enemy;  // 1 random fox (drops nothing), 0 fixed fox

  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_fox_skin, s.arr_fox_skin2, s.arr_fox_speed, s.arr_fox_attack, s.arr_fox_hp, s.arr_fox_hp2,
                    s.arr_fox_body, s.arr_fox_hand, s.arr_fox_head, s.arr_fox_type, s.arr_fox_status, s.arr_fox_kick,
                    s.arr_fox_shot, s.arr_fox_wear, s.arr_fox_reload, s.arr_fox_reload2, s.arr_fox_reload_mode,
                    s.arr_fox_reload_speed, s.arr_fox_attack_frame, s.arr_fox_pos_in_battle, s.arr_fox_type_sounds,
                    s.arr_fox_random_enemy);
  }
};

// Shots of the cats: clip, the shooter's attack, px added to x each frame.
struct CatShots {
  Clips arr_arrow_skin;
  Numbers arr_arrow_damage;
  Numbers arr_arrow_direct;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_arrow_skin, s.arr_arrow_damage, s.arr_arrow_direct);
  }
};

// Shots of the foxes (and boss 2's balls): clip, damage, px taken from x each frame.
struct FoxShots {
  Clips arr_arrow2_skin;
  Numbers arr_arrow2_damage;
  Numbers arr_arrow2_direct;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_arrow2_skin, s.arr_arrow2_damage, s.arr_arrow2_direct);
  }
};

// Boss 1's aimed shots: clip and unit vector.
struct BossBullets {
  Clips arr_arrow_foxzilla_skin;
  Numbers arr_arrow_foxzilla_fly_x;
  Numbers arr_arrow_foxzilla_fly_y;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_arrow_foxzilla_skin, s.arr_arrow_foxzilla_fly_x, s.arr_arrow_foxzilla_fly_y);
  }
};

// Boss 1's rockets: clip, phase (3 diving), frames until the dive, target x; the last two carry
// nothing.
struct BossRockets {
  Clips arr_rocket_skin;
  Numbers arr_rocket_rotation_nap;
  Numbers arr_rocket_rotation_time;
  Numbers arr_rocket_hero;
  Numbers arr_rocket_rotation;
  Numbers arr_rocket_rotation_need;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_rocket_skin, s.arr_rocket_rotation_nap, s.arr_rocket_rotation_time, s.arr_rocket_hero,
                    s.arr_rocket_rotation, s.arr_rocket_rotation_need);
  }
};

// Fish lying in the level: clip, type 1..5, points.
struct FishRecord {
  Clips arr_fish_skin;
  Numbers arr_fish_type;
  Numbers arr_fish_score;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_fish_skin, s.arr_fish_type, s.arr_fish_score);
  }
};

// Picked fish flying to the basket: clip, points, unit vector.
struct FlyingFish {
  Clips arr_fish_fly;
  Numbers arr_fish_fly_score;
  Numbers arr_fish_fly_x;
  Numbers arr_fish_fly_y;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_fish_fly, s.arr_fish_fly_score, s.arr_fish_fly_x, s.arr_fish_fly_y);
  }
};

// Chests: clip; 1 closed, 2 open; 1 plain, 2 chained; id of the save key `chest_<L>_<id>`.
struct ChestRecord {
  Clips arr_chest_skin;
  Numbers arr_chest_status;
  Numbers arr_chest_type;
  Numbers arr_chest_id;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_chest_skin, s.arr_chest_status, s.arr_chest_type, s.arr_chest_id);
  }
};

// Drawbridges: clip; 1 raised, 2 lowered; the deck's floor zone (at y 2500 until lowered).
// Drawbridge k is lowered by lever k of `arr_bt_skin`.
struct BridgeRecord {
  Clips arr_bridge_skin;
  Numbers arr_bridge_status;
  Clips arr_bridge_skin_zone;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_bridge_skin, s.arr_bridge_status, s.arr_bridge_skin_zone);
  }
};

// Parts left by killed fixed foxes: clip, outfit id, kind 1 body, 2 head, 3 hand.
struct PartDrops {
  Clips arr_wear_skin;
  Numbers arr_wear_n;
  Numbers arr_wear_type;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_wear_skin, s.arr_wear_n, s.arr_wear_type);
  }
};

// Panels showing a picked part, with the frames they have left.
struct PartPanels {
  Clips arr_get_wear;
  Numbers arr_get_wear_time;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_get_wear, s.arr_get_wear_time);
  }
};

// Vanishing tiles: clip; 1 solid, 2 fading, 3 returning.
struct VanishingTiles {
  Clips arr_empty_tile_skin;
  Numbers arr_empty_tile_status;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_empty_tile_skin, s.arr_empty_tile_status);
  }
};

// Walls: clip; 1 standing, 2 broken.
struct WallRecord {
  Clips arr_wall_skin;
  Numbers arr_wall_status;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_wall_skin, s.arr_wall_status);
  }
};

// Traps: clip; 1 armed, 2 sprung.
struct TrapRecord {
  Clips arr_trap_skin;
  Numbers arr_trap_status;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_trap_skin, s.arr_trap_status);
  }
};

// Doors: clip; 3 open, any other value closed.
struct DoorRecord {
  Clips arr_door_skin;
  Numbers arr_door_status;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_door_skin, s.arr_door_status);
  }
};

// Teleport pads, built in pairs: clip, +1 or -1 (the index offset of the partner pad).
struct TelePads {
  Clips arr_tele_skin;
  Numbers arr_tele_direct;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_tele_skin, s.arr_tele_direct);
  }
};

// Turn-back zones and the block clip each belongs to.
struct TurnBackZones {
  Clips arr_back_skin;
  Clips arr_back_skin2;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_back_skin, s.arr_back_skin2);
  }
};

// Confetti pieces of the holiday fireworks: clip and velocity.
struct Confetti {
  Clips arr_confety_skin;
  Numbers arr_confety_sko_x;
  Numbers arr_confety_sko_y;
  template <class S>
  static auto arrays(S& s) {
    return std::tie(s.arr_confety_skin, s.arr_confety_sko_x, s.arr_confety_sko_y);
  }
};

}  // namespace mw
