// Squad movement: the leader trail and its replay by the followers, the leader's jump and fall
// with landings on the ground line and on floor zones, the jump input, the trap recoil and the
// turn-back zones. The battle half of cats_f lives with the battle.
#include <array>

#include "level/game.h"
#include "platform/services/num.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {

// How many trail entries each cat lags behind next_action; entry 0 belongs to the leader. The
// fourth cat needs at least 34 recorded entries before it can be replayed.
constexpr std::array<int, 4> delays = {0, 12, 23, 34};
constexpr int up_key = 38;
constexpr double jump_decay = 0.3;
// A falling frame is cut into seven steps of a ninth each, with floors tested between them, so a
// fast fall is less likely to skip a thin floor.
constexpr int fall_substeps = 7;
constexpr double recoil_factor = 0.8;
constexpr int recoil_phase = 40;
constexpr int battle_replay_window = 180;
constexpr int followers_join_after = 12;

// Run, jump and fall come in pairs for the two run types.
int pose_pair(int pose) {
  switch (pose) {
    case 1:
    case 59:
      return 1;
    case 2:
    case 60:
      return 2;
    case 3:
    case 61:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

int Game::follower_delay(int k) { return delays[static_cast<std::size_t>(std::clamp(k, 0, 3))]; }

// Pushes one entry to each trail array and then advances next_action; these must stay in step. The
// height is stored free of world_pos, so that replay stays right after the camera has moved.
void Game::record_trail(double y) {
  Ref<MovieClip> lead = leader();
  Ref<MovieClip> pose = lead->clip("cat1");
  Ref<MovieClip> figure = figure::figure_of(*lead);
  arr_cat_moves_y.push_back(y);
  arr_cat_moves_frame.push_back(lead->current_frame());
  arr_cat_moves_frame2.push_back(pose->current_frame());
  arr_cat_moves_frame3.push_back(figure ? figure->current_frame() : 1);
  ++next_action;
}

std::optional<std::size_t> Game::trail_entry(int k) {
  // With next_action at 100, follower 1 reads entry 88. A result outside the trail is counted in
  // trail_misses and the caller leaves that cat alone for the frame.
  const int e = next_action - follower_delay(k);
  if (e < 0 || static_cast<std::size_t>(e) >= arr_cat_moves_y.size()) {
    ++trail_misses;
    return std::nullopt;
  }
  return static_cast<std::size_t>(e);
}

void Game::replay_frames(int k, std::size_t e, bool own_run_type) {
  Ref<MovieClip> cat = arr_cat_skin[static_cast<std::size_t>(k)];
  const int facing = to_int(arr_cat_moves_frame[e]);
  if (cat->current_frame() != facing) {
    cat->goto_and_stop(facing);
    load_cat_detail(k);
  }
  const int pose = to_int(arr_cat_moves_frame2[e]);
  const int shown = cat->clip("cat1")->current_frame();
  if (shown == pose) return;
  // With own_run_type, a follower keeps its own variant of run, jump or fall: a recorded 59 leaves
  // a cat showing 1 unchanged, as both are pair 1. Poses outside the pairs are copied as they are.
  const int pair = own_run_type ? pose_pair(pose) : 0;
  if (pair == 0)
    set_cat_pose(k, pose);
  else if (pose_pair(shown) != pair)
    set_cat_pose(k, run_type_pose(k, pair));
}

void Game::replay_followers(bool own_run_type, bool frames) {
  for (int k = 1; k < static_cast<int>(arr_cat_skin.size()); ++k) {
    std::optional<std::size_t> e = trail_entry(k);
    if (!e) continue;
    arr_cat_skin[static_cast<std::size_t>(k)]->set_y(arr_cat_moves_y[*e] + world_pos);
    if (frames) replay_frames(k, *e, own_run_type);
  }
}

// The trail is recorded before the leader moves, so an entry holds the height left by the previous
// frame. Followers replay next, and only then do recoil, jump, fall and battle act.
void Game::cats_f() {
  if (game_stop || game_pausa || arr_cat_skin.empty()) return;
  record_trail(cat1_const_y);
  if (!battle_mode) {
    replay_followers(true, !trap_mode);
  } else if (++end_arr_before_battle < battle_replay_window) {
    arr_cat_replay_mode[0] = 0;
    replay_followers(true, false);
    if (end_arr_before_battle > followers_join_after)
      for (std::size_t c = 1; c < arr_cat_replay_mode.size(); ++c) arr_cat_replay_mode[c] = 0;
  }
  if (trap_mode) trap_recoil_step();
  leader_vertical_step(!battle_mode);
  battle_step();
  battle_end_step();
  // The squad is tested again because turn_back_zones uses the leader without a test of its own,
  // after the battle steps have run.
  if (!arr_cat_skin.empty()) turn_back_zones();
}

void Game::trap_recoil_step() {
  Ref<MovieClip> lead = leader();
  // The leader is pushed against its run in phase 1 and back in phase 2, which lasts 40 frames. At
  // a speed of 10 it moves 8 px a frame.
  const int step = to_int(speed_game * recoil_factor);
  lead->set_x(lead->x() + (trap_status == 1 ? -step : step));
  if (--trap_time > 0) return;
  if (trap_status == 1) {
    trap_status = 2;
    load_cat_run(0);
    trap_time = recoil_phase;
  } else {
    trap_mode = false;
    // Followers' poses are not replayed during the recoil, so they are set running again here.
    for (int k = 1; k < static_cast<int>(arr_cat_skin.size()); ++k) load_cat_run(k);
  }
}

void Game::fall_substep(bool poses) {
  Ref<MovieClip> lead = leader();
  // The speed is zero or negative in a fall, which makes the step point down. It grows by a ninth
  // of jump_decay per substep until MAX_SPEED_CAT_Y is reached. Screen y and cat1_const_y must
  // move together.
  const double step = cat_jump_speed * (-arr_cat_acc[0]) / 9;
  lead->set_y(lead->y() + step);
  cat1_const_y += step;
  if (arr_cat_acc[0] > MAX_SPEED_CAT_Y) arr_cat_acc[0] -= jump_decay / 9;
  if (arr_cat_fall[0] == 0) {
    arr_cat_fall[0] = 1;
    if (poses) load_cat_fall(0);
  }
}

void Game::land(bool poses) {
  arr_cat_fall[0] = 0;
  arr_cat_acc[0] = 0;
  if (poses) load_cat_run(0);
}

void Game::leader_vertical_step(bool poses) {
  Ref<MovieClip> lead = leader();
  if (!lead) return;
  // arr_cat_jump is 1 while rising and 0 when the leader is free to fall; other values hold it in
  // place. The frame that ends the rise only switches to falling, and the first drop comes on the
  // next frame.
  if (arr_cat_jump[0] == 1) {
    const double rise = cat_jump_speed * arr_cat_acc[0];
    lead->set_y(lead->y() - rise);
    cat1_const_y -= rise;
    arr_cat_acc[0] -= jump_decay;
    if (arr_cat_acc[0] < 0) {
      arr_cat_acc[0] = 0;
      arr_cat_jump[0] = 0;
      if (arr_cat_fall[0] == 0) {
        arr_cat_fall[0] = 1;
        if (poses) load_cat_fall(0);
      }
    }
    return;
  }
  if (arr_cat_jump[0] != 0) return;  // held still by a cut-scene
  arr_cat_time_fall[0] -= 1;
  if (lead->y() < level0_y + world_pos || world_pos > 0) {
    for (int s = 0; s < fall_substeps; ++s) {
      // While this counter is 2 or more the leader drops through floors untested. A value of 10
      // gives eight such frames, as it is lowered once per frame before the test.
      if (arr_cat_time_fall[0] >= 2) {
        fall_substep(poses);
      } else if (ch_hit_cat_down(0) == 0) {
        fall_substep(poses);
      } else if (arr_cat_fall[0] == 1) {
        land(poses);
        break;
      }
    }
  } else if (arr_cat_fall[0] == 1) {
    // This branch needs world_pos at 0 or below; at 0 screen and world heights are the same, so
    // both take the ground value.
    lead->set_y(475);
    cat1_const_y = 475;
    land(poses);
  }
}

void Game::turn_back_zones() {
  Ref<MovieClip> lead = leader();
  const Ref<MovieClip> body = lead->clip("telo");
  for (std::size_t z = 0; z < arr_back_skin.size() && !back_mode && !battle_mode; ++z) {
    const Ref<MovieClip>& zone_clip = arr_back_skin[z];
    // Only a zone still ahead in the running direction counts, so one just passed does not turn
    // the squad again while the bodies overlap.
    const bool ahead = direct_move == 1 ? lead->x() < zone_clip->x() : lead->x() - 35 > zone_clip->x();
    if (!ahead || !body->hit_test_object(*zone_clip)) continue;
    if (z < arr_back_skin2.size()) arr_back_skin2[z]->clip("obj_in_cl")->play();
    re_direct();
    _sounds.sounds_f(10);
  }
}

bool Game::may_jump() const {
  // Rising, falling and being held all refuse a jump, so there is no second jump in the air.
  return !game_stop && !game_pausa && !battle_mode && !arr_cat_skin.empty() && arr_cat_fall[0] == 0 &&
         arr_cat_jump[0] == 0;
}

void Game::jump() {
  load_cat_jump(0);
  _sounds.sounds_f(43);
}

void Game::key_down_f(Event& e) {
  if (e.key_code == up_key && may_jump()) jump();
}

void Game::click_f() {
  if (may_jump() && !_mo(child("none_zone"))) jump();
}

void Game::rembo_shot_f() {
  if (!start_cl || !_frame(start_cl->clip("r2"))) return;
  // Runs each frame until _frame accepts r2, then removes itself so that start_cl is sent to frame
  // 1 only once.
  registrations.remove_frame_handler(this, &Game::rembo_shot_f);
  start_cl->goto_and_stop(1);
}

}  // namespace mw
