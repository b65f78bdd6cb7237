// The end of a battle and the regroup. When the battle list is empty (and no boss can be hit)
// the fallen cats leave the squad, the cats behind them move up, and the survivors walk back to
// the homes of their new indexes while the world stands still. Only when every cat is home do
// the squad's handler and the world loop come back, registered again so that from then on the
// squad's step runs before the world loop in every frame.
#include <cmath>

#include "level/battle_parts.h"
#include "level/record_group.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
using battle::running_right;

constexpr double far_from_home = 100;  // farther ahead than this: run back, then brake
constexpr double brake_zone = 50;
constexpr double brake_speed = 0.7;    // in run speeds
constexpr int rewritten_trail = 36;    // newest trail entries the followers may still read

// Regroup states of the cats.
enum Regroup { far_ahead = 1, near_ahead = 2, behind = 3, at_home = 4, braking = 5 };

void remove_fallen(Game& g) {
  for (std::size_t k = g.arr_cat_skin.size(); k-- > 0;) {
    if (g.arr_cat_hp[k] > 0) continue;
    DataMovieClip::_re(g.arr_cat_skin[k], g.zone("cats_zone"));
    record::erase(g.cats(), k);
  }
}

void send_home(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  g.arr_cat_shot[k] = 0;
  g.arr_cat_reload_mode[k] = 0;
  g.arr_cat_replay_mode[k] = k == 0 ? 0 : 1;
  const double x = g.arr_cat_skin[k]->x(), home = battle::home_x(g, i);
  const bool ahead = running_right(g) ? x > home : x < home;
  if (ahead) {
    g.load_cat_run2(i);
    g.arr_cat_status[k] = std::abs(x - home) > far_from_home ? far_ahead : near_ahead;
  } else if (x != home) {
    g.load_cat_run(i);
    g.arr_cat_status[k] = behind;
  } else {
    g.load_cat_wait(i);
    g.arr_cat_status[k] = at_home;
  }
}

// The followers resume with the run pose instead of replaying battle poses.
void rewrite_trail(Game& g) {
  const std::size_t size = g.arr_cat_moves_frame.size();
  const std::size_t count = std::min<std::size_t>(rewritten_trail, size);
  const double facing = g.leader()->current_frame();
  for (std::size_t j = 0; j < count; ++j) {
    const std::size_t e = size - count + j;
    g.arr_cat_moves_frame[e] = facing;
    g.arr_cat_moves_frame2[e] = battle::pose_run;
    g.arr_cat_moves_frame3[e] = static_cast<double>(rewritten_trail - count + j + 1);
  }
}

// Moves cat k one frame toward its home; answers nothing, the state says where it is.
void regroup_step(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  const double home = battle::home_x(g, i);
  const bool right = running_right(g);
  const auto arrive = [&] {
    cat->set_x(home);
    g.load_cat_wait(i);
    g.arr_cat_status[k] = at_home;
  };
  switch (static_cast<int>(g.arr_cat_status[k])) {
    case far_ahead:
      cat->set_x(cat->x() - g.speed_game);
      if (right ? cat->x() - brake_zone < home : cat->x() + brake_zone > home) {
        g.load_cat_brake(i);
        g.arr_cat_status[k] = braking;
      }
      break;
    case near_ahead:
      cat->set_x(cat->x() - g.speed_game);
      if (right ? cat->x() <= home : cat->x() >= home) arrive();
      break;
    case behind:
      cat->set_x(cat->x() + g.speed_game);
      if (right ? cat->x() >= home : cat->x() <= home) arrive();
      break;
    case braking:
      cat->set_x(cat->x() - g.speed_game * brake_speed);
      if (right ? cat->x() <= home : cat->x() >= home) arrive();
      break;
    default: break;
  }
}
}  // namespace

void Game::battle_end_step() {
  if (!battle_mode || !arr_enemy_in_battle.empty() || boss_mode) return;
  if (panel_battle_ex && panel_battle_var) panel_battle_var->goto_and_play("da");
  remove_fallen(*this);
  if (!arr_cat_skin.empty()) {
    arr_cat_replay_mode[0] = 0;
    for (std::size_t k = 0; k < arr_cat_skin.size(); ++k) send_home(*this, k);
    rewrite_trail(*this);
  }
  battle_mode = false;
  registrations.add_frame_handler(this, &Game::go_after_battle_f);
  registrations.remove_frame_handler(this, &Game::cats_f);
  registrations.remove_frame_handler(this, &Game::world_f);
  remove_jump_input();
  trace::emit("battle", {{"op", "end"}, {"foxes", battle_foxes}, {"cats", arr_cat_skin.size()}});
  battle_foxes = 0;
}

void Game::go_after_battle_f() {
  if (game_stop || game_pausa) return;
  for (std::size_t k = 0; k < arr_cat_skin.size(); ++k) regroup_step(*this, k);
  if (ch_ex_cat_status_none_4() == 1) return;
  for (std::size_t k = 0; k < arr_cat_skin.size(); ++k) {
    if (arr_cat_hp[k] <= 0) continue;
    load_cat_run(static_cast<int>(k));
    arr_cat_status[k] = 1;
  }
  registrations.remove_frame_handler(this, &Game::go_after_battle_f);
  registrations.add_frame_handler(this, &Game::cats_f);
  registrations.add_frame_handler(this, &Game::world_f);
  if (can_add_jump_to) add_jump_input();
  battle_mode = false;
}

}  // namespace mw
