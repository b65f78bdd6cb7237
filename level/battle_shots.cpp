// Shots. A ranged cat or fox lets its shot go at its figure's frame 14 and starts its reload at
// the figure's last frame. Cat shots fly in the run direction and hit the boss's zone or a fox
// of the battle list; fox shots fly toward the squad and hit a living cat while a battle runs.
// Shots are not cleared at a battle's end: they fly on until they hit or leave x -100..900.
#include "items/attack_frames.h"
#include "level/battle_parts.h"
#include "level/record_group.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {
constexpr double muzzle_ahead = 28, muzzle_up = 22;
constexpr double shot_speed = 2;       // in run speeds
constexpr double knock_factor = 1.2;   // a shot's knockback, in run speeds
constexpr double x_min = -100, x_max = 900;

// A new shot on the top layer, pointing by `frame` (1 right, 2 left), with the picture of `key`.
Ref<MovieClip> new_shot(Game& g, double x, double y, int frame, double key) {
  Ref<MovieClip> shot = DataMovieClip::_sp({}, "arrow_vaz", g.zone("up_all_zone"), x, y);
  shot->goto_and_stop(frame);
  items::set_arrow_skin_f([&](int picture) { shot->clip("arr_cl")->goto_and_stop(picture); }, key);
  return shot;
}

bool out_of_bounds(const Ref<MovieClip>& shot) { return shot->x() > x_max || shot->x() < x_min; }

bool hits(const Ref<DisplayObject>& a, const Ref<MovieClip>& shot) {
  return DataMovieClip::_hit(a, shot->child("telo")) == 1;
}

template <class Shots>
void remove_shot(Game& g, Shots& shots, std::size_t s, const Ref<MovieClip>& clip) {
  DataMovieClip::_re(clip, g.zone("up_all_zone"));
  record::erase(shots, s);
}

// Answers true when the cat shot s hit something and is gone.
bool cat_shot_hits(Game& g, std::size_t s) {
  CatShots& shots = g;
  const Ref<MovieClip> shot = shots.arr_arrow_skin[s];
  const double damage = shots.arr_arrow_damage[s];
  if (g.boss_mode && g.boss_zone_cl && hits(g.boss_zone_cl, shot)) {
    g.set_damage_to_boss(damage);
    remove_shot(g, shots, s, shot);
    return true;
  }
  for (std::size_t f = 0; f < g.arr_fox_skin.size(); ++f) {
    const Ref<MovieClip>& fox = g.arr_fox_skin[f];
    if (g.ch_ex_enemy_in_battle(fox) != 1 || !hits(fox->child("telo"), shot)) continue;
    g.arr_fox_status[f] = 2;
    g.arr_fox_kick[f] = g.speed_game * knock_factor;
    g.set_damage_to_fox(damage, static_cast<int>(f));
    remove_shot(g, shots, s, shot);
    return true;
  }
  return false;
}

bool fox_shot_hits(Game& g, std::size_t s) {
  FoxShots& shots = g;
  if (!g.battle_mode) return false;
  const Ref<MovieClip> shot = shots.arr_arrow2_skin[s];
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    if (g.arr_cat_hp[k] <= 0 || !hits(g.arr_cat_skin[k]->child("telo"), shot)) continue;
    g.arr_cat_status[k] = 2;
    g.arr_cat_kick[k] = g.speed_game * knock_factor;
    const double damage = shots.arr_arrow2_damage[s];
    remove_shot(g, shots, s, shot);
    g.set_damage_to_cat(damage, static_cast<int>(k));
    return true;
  }
  return false;
}
}  // namespace

namespace battle {
void release_cat_shot(Game& g, int i) {
  const auto k = static_cast<std::size_t>(i);
  const Ref<MovieClip>& cat = g.arr_cat_skin[k];
  const Ref<MovieClip> body = figure::figure_of(*cat);
  if (DataMovieClip::_frame2(body, release_frame) == 1) {
    const bool right = running_right(g);
    Ref<MovieClip> shot = new_shot(g, cat->x() + (right ? muzzle_ahead : -muzzle_ahead), cat->y() - muzzle_up,
                                   right ? 1 : 2, g.arr_cat_hand[k]);
    g._sounds.sounds_f(to_int(g.arr_cat_type_sounds[k]));
    record::push(static_cast<CatShots&>(g), shot, g.arr_cat_attack[k], g.speed_game * shot_speed);
  }
  if (DataMovieClip::_frame(body) == 1) {
    g.arr_cat_reload[k] = g.arr_cat_reload2[k] = Game::RELOAD_TIME_WAR;
    show_full_reload(cat_slot(g, i));
    g.arr_cat_reload_mode[k] = 1;
    g.arr_cat_shot[k] = 0;
    g.load_cat_reload(i);
  }
}

void release_fox_shot(Game& g, int n) {
  const auto f = static_cast<std::size_t>(n);
  const Ref<MovieClip>& fox = g.arr_fox_skin[f];
  const Ref<MovieClip> body = figure::figure_of(*fox);
  if (DataMovieClip::_frame2(body, release_frame) == 1) {
    const bool right = running_right(g);
    g._sounds.sounds_f(to_int(g.arr_fox_type_sounds[f]));
    Ref<MovieClip> shot = new_shot(g, fox->x() + (right ? -muzzle_ahead : muzzle_ahead), fox->y() - muzzle_up,
                                   right ? 2 : 1, g.arr_fox_wear[f]);
    record::push(static_cast<FoxShots&>(g), shot, g.arr_fox_attack[f], g.speed_game * shot_speed);
  }
  if (DataMovieClip::_frame(body) == 1) {
    g.arr_fox_reload[f] = g.arr_fox_reload2[f] = Game::RELOAD_TIME_WAR;
    show_full_reload(fox_slot(g, n));
    g.arr_fox_reload_mode[f] = 1;
    g.arr_fox_shot[f] = 0;
    set_fox_pose(g, n, pose_reload);
  }
}
}  // namespace battle

void Game::arrow_f() {
  if (game_stop || game_pausa) return;
  CatShots& cat_shots = *this;
  for (std::size_t s = 0; s < cat_shots.arr_arrow_skin.size();) {
    const Ref<MovieClip> shot = cat_shots.arr_arrow_skin[s];
    shot->set_x(shot->x() + cat_shots.arr_arrow_direct[s]);
    if (out_of_bounds(shot)) {
      remove_shot(*this, cat_shots, s, shot);
      continue;
    }
    if (!cat_shot_hits(*this, s)) ++s;
  }
  FoxShots& fox_shots = *this;
  for (std::size_t s = 0; s < fox_shots.arr_arrow2_skin.size();) {
    const Ref<MovieClip> shot = fox_shots.arr_arrow2_skin[s];
    shot->set_x(shot->x() - fox_shots.arr_arrow2_direct[s]);
    if (out_of_bounds(shot)) {
      remove_shot(*this, fox_shots, s, shot);
      continue;
    }
    if (!fox_shot_hits(*this, s)) ++s;
  }
}

}  // namespace mw
