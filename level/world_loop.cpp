// world_f, the run handler: the camera step, then what the leader meets (dead zones, walls,
// doors, drawbridges, fish, levers, keys, teleport pads, the finish, the start gate, chests and
// traps), then the world's advance.
#include <array>
#include <cmath>

#include "items/level_items.h"
#include "level/chest_rewards.h"
#include "level/game.h"
#include "level/run_trace.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

using chests::Reward;
using chests::chest_reward;
using enum chests::Reward;

// Reaches are half-widths around the leader, and the comparison in within is strict: a fish
// exactly 25 away is out of reach.
constexpr double fish_reach_x = 25, fish_reach_y = 90;
constexpr double pull_reach_x = 10, pull_reach_y = 80;  // levers and keys
constexpr double gate_reach = 80;
constexpr double trap_width = 50;
constexpr double trap_share = 0.75;
constexpr int pit_fall_through = 20;

bool within(double a, double b, double reach) { return std::abs(a - b) < reach; }

}  // namespace

// Level 4 in boss_mode2 uses number 20, so its chests get rewards and save keys apart from those
// of the ordinary level 4.
int Game::chest_level() const { return boss_mode2 && game_level == 4 ? 20 : game_level; }

// The camera moves first, so the hit tests see this frame's positions. A false result from
// meet_hazards means the squad is empty, and nothing after it may ask for the leader.
void Game::world_f() {
  if (game_stop || game_pausa || arr_cat_skin.empty()) return;
  camera_step();
  if (!battle_mode && !trap_mode && !meet_hazards()) return;
  // Tested again because a trap met in this very frame may have set trap_mode; the world then
  // stays where it is.
  if (battle_mode || trap_mode) return;
  dist_x += speed_game;
  move_world();
}

// back_mode is read anew before each blocking test, since any of them may start a turn through
// re_direct. The traps come last because they alone can remove the leader, which the other tests
// need.
bool Game::meet_hazards() {
  test_dead_zones();
  if (!back_mode) test_walls();
  if (!back_mode) test_doors();
  if (!back_mode) test_bridges();
  test_fish();
  test_levers();
  test_key_pickups();
  test_teleports();
  test_finish();
  test_boss_zone();
  test_start_gate();
  test_chests();
  return test_traps();
}

// The cut-scene's handler runs before the run loop and moves on from its first state in the
// frame of the touch, so the touch is told by the zone alone, once a run.
void Game::test_boss_zone() {
  if (boss_zone_touched || !boss_zone2_cl) return;
  if (_hit(leader()->child("telo"), boss_zone2_cl) != 1) return;
  boss_zone_touched = true;
  run_trace::run("boss_zone", game_level);
}

// Only a leader whose jump state is 0 can fall in. The fall replaces both cats_f and world_f, so
// the run does not go on under it.
void Game::test_dead_zones() {
  if (arr_cat_jump[0] != 0) return;
  const Ref<MovieClip> feet = leader()->clip("telo_down");
  for (const auto& zone_clip : arr_dead_skin) {
    if (!feet->hit_test_object(*zone_clip)) continue;
    registrations.add_frame_handler(this, &Game::cat_dead_fall_f);
    registrations.remove_frame_handler(this, &Game::cats_f);
    registrations.remove_frame_handler(this, &Game::world_f);
    arr_cat_time_fall[0] = pit_fall_through;
    _sounds.sounds_f(19);
    load_cat_fall(0);
    // This empties the list being looped over and leaves zone_clip dangling, so the return below
    // must stay and nothing may read zone_clip before it.
    arr_dead_skin.clear();
    run_trace::fall();
    return;
  }
}

// With um_wall the leader breaks a standing wall, and status 2 lets the squad through; without it
// the squad turns back, and back_mode ends the loop.
void Game::test_walls() {
  const Ref<MovieClip> body = leader()->clip("telo");
  for (std::size_t w = 0; w < arr_wall_skin.size() && !back_mode; ++w) {
    Ref<MovieClip> wall = arr_wall_skin[w];
    if (arr_wall_status[w] != 1 || !body->hit_test_object(*wall->clip("telo.telo2"))) continue;
    run_trace::element("wall", static_cast<int>(w));
    if (um_wall) {
      arr_wall_status[w] = 2;
      const int look = wall->clip("w2")->current_frame();
      wall->goto_and_stop(2);
      // w2 is looked up again after the frame change, then set to the frame number read before it,
      // so the broken wall matches the standing one.
      Ref<MovieClip> w2 = wall->clip("w2");
      w2->goto_and_stop(look);
      if (direct_move == 2) w2->set_scale_x(-std::abs(w2->scale_x()));
      _sounds.sounds_f(20);
    } else {
      re_direct();
      _sounds.sounds_f(10);
    }
  }
}

// Each door uses up one key and stays open at status 3.
void Game::test_doors() {
  const Ref<MovieClip> body = leader()->clip("telo");
  for (std::size_t d = 0; d < arr_door_skin.size() && !back_mode; ++d) {
    if (arr_door_status[d] == 3 || !body->hit_test_object(*arr_door_skin[d]->clip("telo"))) continue;
    run_trace::element("door", static_cast<int>(d));
    if (have_keys >= 1) {
      arr_door_status[d] = 3;
      arr_door_skin[d]->goto_and_stop(2);
      // The panel icon goes with the last key. key_cl can still be null here, because a key counts
      // as soon as it is picked up while its icon appears only when the flight ends.
      if (--have_keys == 0 && key_cl) {
        _re(key_cl, zone("panel_zone"));
        key_cl = nullptr;
      }
      _sounds.sounds_f(7);
    } else {
      re_direct();
      _sounds.sounds_f(10);
    }
  }
}

// A bridge at status 1 blocks the way and always turns the squad; pulling its lever sets status 2.
void Game::test_bridges() {
  const Ref<MovieClip> body = leader()->clip("telo");
  for (std::size_t b = 0; b < arr_bridge_skin.size() && !back_mode; ++b) {
    if (arr_bridge_status[b] != 1 || !body->hit_test_object(*arr_bridge_skin[b]->clip("telo"))) continue;
    _sounds.sounds_f(10);
    re_direct();
  }
}

void Game::test_fish() {
  const Ref<MovieClip> lead = leader();
  for (std::size_t f = 0; f < arr_fish_skin.size(); ++f) {
    const Ref<MovieClip> fish = arr_fish_skin[f];
    // The fish must be above the leader, as y grows downwards. With the leader at (200, 300), a
    // fish at (180, 230) is taken: 20 is under 25 and 70 is under 90.
    if (!(fish->y() < lead->y() && within(lead->x(), fish->x(), fish_reach_x) &&
          within(lead->y(), fish->y(), fish_reach_y)))
      continue;
    _sounds.sounds_f(45);
    add_fish(fish->x() + 20, fish->y() - 20, arr_fish_type[f], arr_fish_score[f]);
    run_trace::pickup("fish", arr_fish_score[f]);
    _re(fish, zone("world_zone"));
    record::erase(static_cast<FishRecord&>(*this), f);
    // One fish a frame: the erase shifts the later indices, so the loop must not go on.
    return;
  }
}

void Game::test_levers() {
  const Ref<MovieClip> lead = leader();
  for (std::size_t k = 0; k < arr_bt_skin.size(); ++k) {
    const Ref<MovieClip> lever = arr_bt_skin[k];
    // Frame 1 means not yet pulled. The switch to frame 2 below is the only record of the pull, so
    // a lever works once.
    if (lever->current_frame() != 1 || !(lever->y() < lead->y()) || !within(lead->x(), lever->x(), pull_reach_x) ||
        !within(lead->y(), lever->y(), pull_reach_y))
      continue;
    lever->goto_and_stop(2);
    run_trace::element("lever", static_cast<int>(k));
    _sounds.sounds_f(41);
    // Lever k drives bridge k, so both lists must keep the same order. A lever without a bridge
    // can still move a dead zone.
    if (k < arr_bridge_skin.size()) {
      arr_bridge_skin[k]->play();
      arr_bridge_status[k] = 2;
    }
    lower_dead_zone_under_bridge(k);
    if (k < arr_bridge_skin.size()) arr_bridge_skin_zone[k]->set_y(arr_bridge_skin[k]->y());
    return;
  }
}

// Gives the index in arr_dead_skin of the zone a lever moves, or -1 for none. The numbers rest on
// the order in which the zones were listed, so reordering them would move the wrong zone.
int Game::dead_zone_moved_by_lever(int level, std::size_t lever, bool with_um_see_empty) {
  if (level == 9) return 2;
  if (level == 18) return lever == 0 ? 0 : lever == 1 ? (with_um_see_empty ? 2 : 1) : -1;
  return -1;
}

void Game::lower_dead_zone_under_bridge(std::size_t lever) {
  const int zone_index = dead_zone_moved_by_lever(game_level, lever, um_see_empty);
  // The size check also covers the frame of a fall, when test_dead_zones has just emptied the list
  // and the levers are still tested.
  if (zone_index < 0 || static_cast<std::size_t>(zone_index) >= arr_dead_skin.size()) return;
  Ref<MovieClip>& zone_clip = arr_dead_skin[static_cast<std::size_t>(zone_index)];
  zone_clip->set_y(zone_clip->y() + 100);
}

void Game::test_key_pickups() {
  const Ref<MovieClip> lead = leader();
  for (std::size_t k = 0; k < arr_key_door_skin.size(); ++k) {
    const Ref<MovieClip> pickup = arr_key_door_skin[k];
    if (!(pickup->y() < lead->y()) || !within(lead->x(), pickup->x(), pull_reach_x) ||
        !within(lead->y(), pickup->y(), pull_reach_y))
      continue;
    add_key_from_chest(pickup->x(), pickup->y());
    run_trace::pickup("key", static_cast<double>(k));
    pickup->set_visible(false);
    // Only the list entry goes; the hidden clip stays in its parent.
    arr_key_door_skin.erase(arr_key_door_skin.begin() + static_cast<std::ptrdiff_t>(k));
    return;
  }
}

void Game::test_teleports() {
  if (!um_teleport) return;
  if (block_tele) {
    // The block lifts when the count drops below zero: from 3 it reads 2, 1, 0, -1, so the fourth
    // frame clears it and the pads are tested again from the fifth.
    if (--block_tele_time < 0) block_tele = false;
    return;
  }
  const Ref<MovieClip> body = leader()->clip("telo");
  for (std::size_t p = 0; p < arr_tele_skin.size(); ++p) {
    if (!body->hit_test_object(*arr_tele_skin[p]->clip("telo"))) continue;
    start_teleport(p);
    return;
  }
}

void Game::test_finish() {
  if (!finish_ex || !(leader()->x() > finish_cl->x()) || game_stop) return;
  // Stops world_f and keeps this test from firing twice; cats_go_finish_f takes over from here.
  game_stop = true;
  registrations.add_frame_handler(this, &Game::cats_go_finish_f);
  if (Main::holiday_mode) finish_cl->clip("santa_cl")->goto_and_stop(2);
  run_trace::run("finish", game_level);
}

void Game::test_start_gate() {
  // A turn-around that runs already turns the squad from the gate; the gate fires once for it.
  if (!start_ex || back_mode || !(leader()->x() < start_cl->x() + gate_reach)) return;
  // Sets back_mode, which keeps the gate from firing again in the following frames of the turn.
  re_direct();
  start_cl->goto_and_stop(3);
  registrations.add_frame_handler(this, &Game::rembo_shot_f);
  _sounds.sounds_f(10);
}

void Game::test_chests() {
  const Ref<MovieClip> body = leader()->clip("telo");
  for (std::size_t c = 0; c < arr_chest_skin.size(); ++c) {
    const Ref<MovieClip> chest = arr_chest_skin[c];
    // Type 1 opens for everyone, type 2 only with um_key.
    const bool opens = arr_chest_type[c] == 1 || (arr_chest_type[c] == 2 && um_key);
    if (arr_chest_status[c] != 1 || !opens || !body->hit_test_object(*chest->clip("telo"))) continue;
    arr_chest_status[c] = 2;
    chest->goto_and_stop(2);
    _sounds.sounds_f(8);
    run_trace::pickup("chest", arr_chest_id[c]);
    const int level = chest_level();
    const Reward reward = chest_reward(level, arr_chest_id[c]);
    if (reward == general || reward == gold) get_ticket(reward);
    if (reward == key) add_key_from_chest(chest->x(), chest->y());
    // A chest that is not disposable leaves no trace in the save. For the others the opened mark
    // and the level's collect count are written together, before one flush.
    if (chest_disposable(arr_chest_id[c]) == 0) return;
    Store& sav = Main::sav();
    sav.set(chest_key(level, to_int(arr_chest_id[c])), 2);
    save_add(sav, level_collect_key(items::credited_level(to_int(Main::location), Main::boss_mode)), 1);
    sav.flush();
    _sounds.sounds_f(9);
    return;
  }
}

// Returns false only when a trap has killed the last cat.
bool Game::test_traps() {
  for (std::size_t t = 0; t < arr_trap_skin.size(); ++t) {
    if (arr_trap_status[t] != 1) continue;
    // Fetched for each trap, because an earlier one may have killed the leader and put the next
    // cat in its place.
    const Ref<MovieClip> lead = leader();
    const Ref<MovieClip> trap = arr_trap_skin[t];
    // The warning range is centred on the trap's right edge: for a trap at 300 and a distance of
    // 60 it shows while the leader is between 290 and 410.
    if (within(lead->x() - trap_width, trap->x(), um_trap_dist) && within(lead->y(), trap->y(), um_trap_dist))
      trap->child("warning_cl")->set_visible(true);
    // The heights must be equal, so a leader in the air above the trap passes over it.
    if (!(trap->x() < lead->x() && lead->x() < trap->x() + trap_width && lead->y() == trap->y())) continue;
    run_trace::element("trap", static_cast<int>(t));
    _sounds.sounds_f(10 + std::clamp(game_type_level, 1, 5));
    const double damage = to_int(trap_share * arr_cat_hp2[0]);
    // Cleared before the hit, so that the test below tells only of this one.
    cat_is_dead = false;
    set_damage_to_cat(damage, 0);
    trap->goto_and_stop(2);
    arr_trap_status[t] = 2;
    if (!cat_is_dead) {
      start_trap_recoil();
      continue;
    }
    if (!leave_trap_victim()) return false;
  }
  return true;
}

void Game::start_trap_recoil() {
  // Holds the world from the end of this frame's tests, since world_f advances dist_x only while
  // trap_mode is off.
  trap_mode = true;
  trap_status = 1;
  trap_time = 40;
  set_cat_pose(0, 55);
  for (int k = 1; k < static_cast<int>(arr_cat_skin.size()); ++k) set_cat_pose(k, 58);
}

bool Game::leave_trap_victim() {
  // The fallen leader stays where it fell, in the world layer, and scrolls away with the level.
  Ref<MovieClip> fallen = arr_cat_skin[0];
  const double x = fallen->x(), y = fallen->y();
  zone("world_zone")->add_child(fallen);
  fallen->set_x(x);
  fallen->set_y(y);
  arr_scene[0].push_back(fallen);
  // The next cat moves up to index 0 and is the leader from now on; the local handle keeps the
  // fallen one usable.
  record::erase(cats(), 0);
  if (arr_cat_skin.empty()) {
    defeat_f();
    return false;
  }
  Ref<MovieClip> figure = arr_cat_skin[0]->clip("cat1.cat2");
  figure->play();
  arr_cat_replay_mode[0] = 0;
  return true;
}

// The key counts at once, so it can open a door while still flying to the panel at (25, 25). From
// (325, 425) the distance is 500 and the direction (-0.6, 0.8); got_key_f subtracts the y part, so
// each frame moves the key by -4.8 and -6.4.
void Game::add_key_from_chest(double x, double y) {
  Ref<MovieClip> key_clip = _sp(nullptr, "key_got_vaz", zone("up_all_zone"), x, y);
  key_fly_cl = key_clip;
  ++have_keys;
  _sounds.sounds_f(6);
  const double dx_ = x - 25, dy_ = y - 25;
  const double r = std::sqrt(dx_ * dx_ + dy_ * dy_);
  key_fly_x = r > 0 ? -dx_ / r : 0;
  key_fly_y = r > 0 ? dy_ / r : 0;
  record::push(flying_keys, key_clip, key_fly_x, key_fly_y);
  registrations.add_frame_handler(this, &Game::got_key_f);
}

void Game::got_key_f() {
  for (std::size_t k = 0; k < flying_keys.clips.size();) {
    Ref<MovieClip> key_clip = flying_keys.clips[k];
    key_clip->set_x(key_clip->x() + 8 * flying_keys.x[k]);
    key_clip->set_y(key_clip->y() - 8 * flying_keys.y[k]);
    key_clip->set_rotation(key_clip->rotation() - 10);
    // A key that starts exactly on the target has no direction and lands at once instead of
    // hanging there.
    if (!key_clip->hit_test_point(25, 25) && (flying_keys.x[k] != 0 || flying_keys.y[k] != 0)) {
      ++k;
      continue;
    }
    _re(key_clip, zone("up_all_zone"));
    // The next key slides into index k, so k is not advanced.
    record::erase(flying_keys, k);
    // No icon appears if the key was spent during its flight or one is already shown.
    if (have_keys > 0 && !key_cl) key_cl = _sp(nullptr, "key2_vaz", zone("panel_zone"), 31, 24);
  }
  if (flying_keys.clips.empty()) registrations.remove_frame_handler(this, &Game::got_key_f);
}

}  // namespace mw
