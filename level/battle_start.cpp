// The start of a battle. The leader starts one by running into a living fox that is not above
// it; that fox and every living fox standing near it join, the squad stops to reload and the
// panel opens. A second fox touched in the same frame starts its own engagement. In a boss run
// the leader's touch of the boss's hit zone starts the fight with the boss instead.
#include <cmath>

#include "level/battle_parts.h"
#include "level/boss_parts.h"
#include "platform/services/trace.h"
#include "shell/cat_figure.h"

namespace mw::battle {
namespace {
// Reach of an engagement and of its joiners.
constexpr double engage_across = 100, engage_up_down = 60;
constexpr double join_across = 290, join_up_down = 15;

bool alive_fox(const Game& g, std::size_t f) { return g.arr_fox_hp[f] > 0; }

void trace_start(const Game& g) {
  trace::emit("battle", {{"op", "start"}, {"foxes", g.arr_enemy_in_battle.size()}});
}

// Every cat of the squad stops to reload; a cat still rising above the fox starts to fall.
void squad_stops(Game& g, double fox_y) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    if (g.arr_cat_jump[k] == 1 && g.arr_cat_skin[k]->y() < fox_y) {
      g.arr_cat_jump[k] = 0;
      g.arr_cat_fall[k] = 1;
      g.arr_cat_acc[k] = 0;
    }
    g.arr_cat_reload[k] = g.arr_cat_reload2[k] = Game::RELOAD_TIME_WAR;
    g.load_cat_reload(static_cast<int>(k));
    g.arr_cat_reload_mode[k] = 1;
    g.arr_cat_status[k] = 5;
  }
}

// Adds a fox to the battle list, counting the foxes of this battle.
void join(Game& g, const Ref<MovieClip>& fox) {
  if (g.ch_ex_enemy_in_battle(fox) == 0) ++g.battle_foxes;
  g.add_enemy_in_battle(fox);
}

void engage(Game& g, std::size_t engaged) {
  g.end_arr_before_battle = 0;
  join(g, g.arr_fox_skin[engaged]);
  const double ex = g.arr_fox_skin[engaged]->x(), ey = g.arr_fox_skin[engaged]->y();
  for (std::size_t f = 0; f < g.arr_fox_skin.size(); ++f) {
    const Ref<MovieClip>& fox = g.arr_fox_skin[f];
    if (!alive_fox(g, f) || std::abs(fox->x() - ex) >= join_across || std::abs(fox->y() - ey) >= join_up_down) continue;
    if (!running_right(g)) fox->goto_and_stop(figure::facing_right);
    join(g, fox);
    g.arr_fox_reload[f] = g.arr_fox_reload2[f] = Game::RELOAD_TIME_WAR;
    g.arr_fox_reload_mode[f] = 1;
    g.arr_fox_status[f] = g.arr_fox_type[f] == 1 ? 5 : 7;
    set_fox_pose(g, static_cast<int>(f), pose_reload);
  }
  g.add_panel_battle();
  squad_stops(g, ey);
  g._sounds.sounds_f(effect_battle_start);
  g.battle_mode = true;
  trace_start(g);
}

bool touches(const Ref<MovieClip>& a, const Ref<MovieClip>& b) {
  return a && b && DataMovieClip::_hit(a->child("telo"), b->child("telo")) == 1;
}

// Contact cats charge at once; ranged cats advance and shoot at once.
void start_boss_fight(Game& g) {
  for (std::size_t k = 0; k < g.arr_cat_skin.size(); ++k) {
    const int i = static_cast<int>(k);
    g.load_cat_run(i);
    figure::figure_of(*g.arr_cat_skin[k])->play();
    g.arr_cat_kick[k] = g.speed_game;
    if (g.arr_cat_type[k] == 1) {
      g.arr_cat_reload[k] = 0;
      g.arr_cat_reload_mode[k] = 0;
      g.arr_cat_status[k] = 6;
    } else {
      g.arr_cat_reload[k] = g.arr_cat_reload2[k] = Game::RELOAD_TIME_WAR;
      g.arr_cat_shot[k] = 1;
      g.arr_cat_status[k] = 3;
      g.set_cat_pose(i, to_int(g.arr_cat_attack_frame[k]));
    }
  }
  boss::open_boss_panel(g, g.game_level == 20 ? 4 : g.game_level);
  g._sounds.sounds_f(effect_battle_start);
  g.battle_mode = true;
  trace_start(g);
}
}  // namespace

void try_battle_start(Game& g) {
  const Ref<MovieClip> leader = g.leader();
  if (!leader) return;
  if (g.boss_mode && g.boss_zone_cl && DataMovieClip::_hit(leader->child("telo"), g.boss_zone_cl) == 1) {
    start_boss_fight(g);
    return;
  }
  for (std::size_t f = 0; f < g.arr_fox_skin.size(); ++f) {
    const Ref<MovieClip>& fox = g.arr_fox_skin[f];
    if (!alive_fox(g, f)) continue;
    if (std::abs(leader->x() - fox->x()) >= engage_across || std::abs(leader->y() - fox->y()) >= engage_up_down) continue;
    if (!(leader->y() < fox->y() + 1)) continue;
    if (g.arr_cat_status[0] == 2 && g.arr_fox_status[f] == 2) continue;
    if (!touches(leader, fox)) continue;
    engage(g, f);
  }
}

}  // namespace mw::battle
