// The foxes' side of a battle, once a frame for every living fox in fox-list order: a ranged
// fox's shot (it backs off while the squad is within 80 px), the reload clock, the knockback,
// and a contact fox's walk toward the squad. A fox that never joined a battle has its clock off
// and no shot, so only a melee touch sets it moving.
//
// Fox kicks point the same way as the cats' (positive running right), but a fox stands ahead
// of the squad: its knockback adds the kick to x and turns it toward the squad by 0.2 a frame.
#include <algorithm>

#include "level/battle_parts.h"

namespace mw {
namespace {
using battle::running_right;

constexpr double back_off_step = 3;     // a shooting fox keeping its distance, a walker following
constexpr double knock_x_max = 685, knock_x_min = 25;
constexpr double walk_start = 0.1;      // a walker's first kick, in run speeds

// The fox's kick after a change of 0.2 toward the squad.
double toward_squad(const Game& g, double kick) { return kick - DataGame::speed_acc_kick * battle::sign_of_run(g); }

void start_walk(Game& g, std::size_t f) {
  g.arr_fox_status[f] = 3;
  g.arr_fox_kick[f] = g.speed_game * walk_start;
  battle::set_fox_pose(g, static_cast<int>(f), battle::pose_run);
}

void shooting(Game& g, std::size_t f) {
  const int n = static_cast<int>(f);
  const Ref<MovieClip>& fox = g.arr_fox_skin[f];
  if (g.ex_cat_left(fox->x()) == 0) {
    const double away = g.fox_ch_hit_wall_in_battle(n) == 1 ? back_off_step : -back_off_step;
    fox->set_x(fox->x() + away * battle::sign_of_run(g));
  }
  battle::release_fox_shot(g, n);
}

void reload_clock(Game& g, std::size_t f) {
  const int n = static_cast<int>(f);
  g.arr_fox_reload[f] -= g.arr_fox_reload_speed[f];
  const Ref<MovieClip> slot = battle::fox_slot(g, n);
  battle::show_reload(slot, g.arr_fox_reload[f], g.arr_fox_reload2[f]);
  if (g.arr_fox_reload[f] >= 0) return;
  battle::hide_reload(slot);
  if (g.arr_fox_type[f] == 1) {
    start_walk(g, f);
  } else {
    g.arr_fox_status[f] = 7;
    g.arr_fox_shot[f] = 1;
    battle::set_fox_pose(g, n, to_int(g.arr_fox_attack_frame[f]));
  }
  g.arr_fox_reload_mode[f] = 0;
}

void knocked_back(Game& g, std::size_t f) {
  const int n = static_cast<int>(f);
  const Ref<MovieClip>& fox = g.arr_fox_skin[f];
  const double kick = g.arr_fox_kick[f];
  const bool right = running_right(g);
  const bool ends = (right ? kick < 0 || fox->x() > knock_x_max : fox->x() < knock_x_min || kick > 0) ||
                    g.fox_ch_hit_wall_in_battle(n) == 0;
  if (!ends) {
    fox->set_x(fox->x() + kick);
    g.arr_fox_kick[f] = toward_squad(g, kick);
    return;
  }
  if (right && fox->x() > knock_x_max) fox->set_x(knock_x_max);
  if (!right && fox->x() < knock_x_min) fox->set_x(knock_x_min);
  if (g.arr_fox_reload_mode[f] == 1) {
    g.arr_fox_status[f] = 5;
    if (fox->clip("cat1")->current_frame() != battle::pose_reload) battle::set_fox_pose(g, n, battle::pose_reload);
  } else if (g.arr_fox_type[f] == 1) {
    start_walk(g, f);
  }
  // A ranged fox with its clock off stays knocked back until its shot ends and starts the clock.
}

void walking(Game& g, std::size_t f) {
  const Ref<MovieClip>& fox = g.arr_fox_skin[f];
  if (g.ex_cat_left2(fox->x()) == 1) {
    fox->set_x(fox->x() + g.arr_fox_kick[f]);
    const double kick = toward_squad(g, g.arr_fox_kick[f]);
    const double limit = DataGame::MAX_SPEED_FOX;
    g.arr_fox_kick[f] = running_right(g) ? std::max(kick, -limit) : std::min(kick, limit);
  } else if (g.fox_ch_hit_wall_in_battle(static_cast<int>(f)) == 1) {
    fox->set_x(fox->x() + back_off_step * battle::sign_of_run(g));
  }
}
}  // namespace

void Game::enemy_f() {
  if (game_stop || game_pausa) return;
  for (std::size_t f = 0; f < arr_fox_skin.size(); ++f) {
    if (arr_fox_hp[f] <= 0) continue;
    if (arr_fox_shot[f] == 1) shooting(*this, f);
    if (arr_fox_reload_mode[f] == 1) reload_clock(*this, f);
    if (arr_fox_status[f] == 2) knocked_back(*this, f);
    if (arr_fox_status[f] == 3) walking(*this, f);
  }
}

}  // namespace mw
