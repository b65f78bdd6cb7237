// The squad's side of a battle, run inside cats_f for every cat that acts on its own (the
// leader from the first frame of a battle, the followers from the thirteenth): the shot
// release, the reload clock, the movement of each battle state, and the contacts with the
// boss's hit zone and with foxes, where the strikes and the knockbacks are exchanged.
//
// Kicks are signed like speed_game (positive running right): a knockback subtracts the kick
// from x and slows by 0.2 a frame; an advance and a charge add it.
#include <algorithm>
#include <cmath>

#include "items/attack_frames.h"
#include "level/battle_parts.h"

namespace mw {
namespace {
using battle::running_right;

constexpr double knock_x_min = 25, knock_x_max = 720;  // a knocked-back cat stops at these x
constexpr double melee_across = 34, melee_up_down = 60;
constexpr double knock_factor = 1.2;  // a knockback's speed, in run speeds
constexpr int knock_random = 3;       // plus 0..2 px a frame

bool alive(const Game& g, std::size_t k) { return g.arr_cat_hp[k] > 0; }

// Limits a kick to the size `limit` in the run direction.
double limited(const Game& g, double kick, double limit) {
  return running_right(g) ? std::min(kick, limit) : std::max(kick, -limit);
}

void reload_clock(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  g.arr_cat_reload[k] -= g.arr_cat_reload_speed[k];
  const Ref<MovieClip> slot = battle::cat_slot(g, i);
  battle::show_reload(slot, g.arr_cat_reload[k], g.arr_cat_reload2[k]);
  if (g.arr_cat_reload[k] >= 0) return;
  battle::hide_reload(slot);
  if (g.arr_cat_type[k] == 1) {
    g.arr_cat_status[k] = 6;
    g.arr_cat_kick[k] = g.speed_game * 0.1;
    g.load_cat_run(i);
  } else {
    const double x = g.arr_cat_skin[k]->x(), home = battle::home_x(g, i);
    const bool behind = running_right(g) ? x < home : x > home;
    g.arr_cat_status[k] = behind ? 3 : 7;
    if (behind) g.arr_cat_kick[k] = battle::sign_of_run(g);
    g.arr_cat_shot[k] = 1;
    g.set_cat_pose(i, to_int(g.arr_cat_attack_frame[k]));
  }
  g.arr_cat_reload_mode[k] = 0;
}

void knocked_back(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  cat->set_x(cat->x() - g.arr_cat_kick[k]);
  const double step = DataGame::speed_acc_kick;
  if (running_right(g)) {
    if (cat->x() < knock_x_min || g.ch_hit_wall_battle(i) == 0)
      g.arr_cat_kick[k] = -step;
    else
      g.arr_cat_kick[k] -= step;
  } else {
    if (cat->x() > knock_x_max || g.ch_hit_wall_battle(i) == 0)
      g.arr_cat_kick[k] = step;
    else
      g.arr_cat_kick[k] += step;
  }
  const bool forward = running_right(g) ? g.arr_cat_kick[k] < 0 : g.arr_cat_kick[k] > 0;
  if (!forward) return;
  g.arr_cat_status[k] = 5;
  if (g.arr_cat_type[k] == 1) {
    g.load_cat_reload(i);
    g.arr_cat_reload_mode[k] = 1;
  }
}

void advance(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  g.arr_cat_kick[k] = limited(g, g.arr_cat_kick[k], DataGame::SPEED_CAT);
  cat->set_x(cat->x() + g.arr_cat_kick[k]);
  const double home = battle::home_x(g, i);
  const bool at_home = running_right(g) ? cat->x() >= home : cat->x() <= home;
  if (at_home && cat->y() == g.leader()->y() && g.ch_hit_cat_down_only_check(i) == 1 && g.arr_cat_fall[k] == 0)
    g.arr_cat_status[k] = 7;
}

void charge(Game& g, std::size_t k) {
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  const double kick = g.arr_cat_kick[k];
  cat->set_x(g.ch_forward_ex_enemy(cat->x()) == 1 ? cat->x() + kick : cat->x() - kick);
  g.arr_cat_kick[k] = limited(g, kick + DataGame::speed_acc_kick * battle::sign_of_run(g), DataGame::MAX_SPEED_CAT);
}

void move_by_state(Game& g, std::size_t k) {
  switch (static_cast<int>(g.arr_cat_status[k])) {
    case 2: knocked_back(g, k); break;
    case 3: advance(g, k); break;
    case 6: charge(g, k); break;
    default: break;
  }
}

// The strike's aftermath on the striker: a fresh reload with a full bar and the attack pose.
void after_strike(Game& g, std::size_t k) {
  const int i = static_cast<int>(k);
  g.arr_cat_reload[k] = g.arr_cat_reload2[k] = Game::RELOAD_TIME_WAR;
  battle::show_full_reload(battle::cat_slot(g, i));
  g.arr_cat_reload_mode[k] = 1;
  g.arr_cat_skin[k]->clip("cat1")->goto_and_stop(to_int(g.arr_cat_attack_frame[k]));
}

void boss_contact(Game& g, std::size_t k) {
  if (!g.boss_mode || !g.boss_zone_cl || g.arr_cat_status[k] == 2) return;
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  if (DataMovieClip::_hit(cat->child("telo"), g.boss_zone_cl) != 1) return;
  g.arr_cat_status[k] = 2;
  switch (g.game_level) {
    case 1: g.arr_cat_kick[k] = g.speed_game * 2.2 + DataMovieClip::_rnd(5); break;
    case 2: g.arr_cat_kick[k] = g.speed_game * 1.8 + DataMovieClip::_rnd(5); break;
    case 3:
      g.arr_cat_kick[k] = g.speed_game * 3 + DataMovieClip::_rnd(7);
      if (g.boss_cl) g.boss_cl->clip("boss2.glad_cl")->play();
      break;
    default: g.arr_cat_kick[k] = g.speed_game * 2.5 + DataMovieClip::_rnd(5); break;
  }
  if (g.arr_cat_type[k] != 1 || g.arr_cat_reload[k] > 0) return;
  g._sounds.sounds_f(to_int(g.arr_cat_type_sounds[k]));
  bool crit = false;
  const double damage = battle::strike_damage(g, g.arr_cat_attack[k], crit);
  g.set_damage_to_boss(damage);
  if (crit) g.add_crit(cat->x(), cat->y());
  after_strike(g, k);
  g.load_cat_detail(static_cast<int>(k));
}

double knock_kick(const Game& g) { return g.speed_game * knock_factor + DataMovieClip::_rnd(knock_random); }

void cat_strikes_fox(Game& g, std::size_t k, std::size_t f) {
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  g._sounds.sounds_f(to_int(g.arr_cat_type_sounds[k]));
  bool crit = false;
  const double damage = battle::strike_damage(g, g.arr_cat_attack[k], crit);
  g.set_damage_to_fox(damage, static_cast<int>(f), crit);
  if (crit) g.add_crit(cat->x(), cat->y());
  after_strike(g, k);
  const int frame = to_int(g.arr_cat_attack_frame[k]);
  if (frame == items::sonic_wheels_frame) battle::add_effect(g, "sonic_wheels_vaz", cat->x(), cat->y());
  if (frame == items::cross_frame) battle::add_effect(g, "cross_vaz", cat->x(), cat->y());
  g.load_cat_detail(static_cast<int>(k));
}

// Answers true when the fox's blow killed the cat.
bool fox_strikes_cat(Game& g, std::size_t f, std::size_t k) {
  const int n = static_cast<int>(f);
  g._sounds.sounds_f(to_int(g.arr_fox_type_sounds[f]));
  g.arr_fox_reload[f] = g.arr_fox_reload2[f] = Game::RELOAD_TIME_WAR;
  battle::show_full_reload(battle::fox_slot(g, n));
  g.arr_fox_reload_mode[f] = 1;
  battle::set_fox_pose(g, n, to_int(g.arr_fox_attack_frame[f]));
  return g.set_damage_to_cat(g.arr_fox_attack[f], static_cast<int>(k)) == 1;
}

void melee(Game& g, std::size_t k) {
  for (std::size_t f = 0; f < g.arr_fox_skin.size() && alive(g, k); ++f) {
    const Ref<MovieClip>& fox = g.arr_fox_skin[f];
    const Ref<MovieClip>& cat = g.arr_cat_skin[k];
    if (g.arr_fox_hp[f] <= 0) continue;
    if (std::abs(cat->x() - fox->x()) >= melee_across || std::abs(cat->y() - fox->y()) >= melee_up_down) continue;
    if (g.arr_cat_status[k] == 2 && g.arr_fox_status[f] == 2) continue;
    g.arr_fox_status[f] = 2;
    g.arr_fox_kick[f] = knock_kick(g);
    if (g.arr_cat_type[k] == 1 && g.arr_cat_reload[k] <= 0) cat_strikes_fox(g, k, f);
    g.arr_cat_status[k] = 2;
    g.arr_cat_kick[k] = knock_kick(g);
    if (g.arr_fox_type[f] == 1 && g.arr_fox_hp[f] > 0 && g.arr_fox_reload[f] <= 0 && fox_strikes_cat(g, f, k)) break;
  }
}

void cat_step(Game& g, std::size_t k) {
  if (g.arr_cat_type[k] == 2 && g.arr_cat_shot[k] == 1 && alive(g, k)) battle::release_cat_shot(g, static_cast<int>(k));
  if (g.arr_cat_reload_mode[k] == 1 && alive(g, k)) reload_clock(g, k);
  if (alive(g, k)) move_by_state(g, k);
  if (!g.battle_mode || !alive(g, k)) return;
  boss_contact(g, k);
  if (alive(g, k)) melee(g, k);
}
}  // namespace

namespace battle {
double strike_damage(Game& g, double attack, bool& crit) {
  crit = g.um_crit && DataMovieClip::_rnd(100) > g.um_crit_power;
  return crit ? attack * 2 : attack;
}
}  // namespace battle

void Game::battle_step() {
  for (std::size_t k = 0; k < arr_cat_skin.size(); ++k) {
    if (arr_cat_replay_mode[k] != 0) continue;
    if (!battle_mode && k == 0) battle::try_battle_start(*this);
    cat_step(*this, k);
  }
}

}  // namespace mw
