// The battle side of the level screen. Until the battle lands, the squad meets no fox: the
// battle steps do nothing, and a cat takes damage (from traps) and the run ends in defeat by
// the rules below.
#include "level/game.h"
#include "level/run_trace.h"

namespace mw {

void Game::battle_step() {}
void Game::battle_end_step() {}
void Game::go_after_battle_f() {}
void Game::arrow_f() {}
void Game::enemy_f() {}
void Game::set_damage_to_fox(double, int) {}
void Game::set_damage_to_boss(double) {}
void Game::add_crit(double, double) {}
void Game::add_panel_battle() {}

int Game::set_damage_to_cat(double damage, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_hp.size()) return 0;
  const auto c = static_cast<std::size_t>(k);
  arr_cat_hp[c] -= damage;
  if (arr_cat_hp[c] > 0) return 0;
  _sounds.sounds_f(4);
  load_cat_dead(k);
  cat_is_dead = true;
  bool any_alive = false;
  for (double hp : arr_cat_hp) any_alive = any_alive || hp > 0;
  if (!any_alive) defeat_f();
  return 1;
}

void Game::defeat_f() {
  if (defeat_started) return;
  game_stop = true;
  time_load_defeat = 120;
  defeat_started = true;
  registrations.add_frame_handler(this, &Game::load_defeat_f);
  registrations.remove_frame_handler(this, &Game::cats_f);
  registrations.remove_frame_handler(this, &Game::world_f);
  run_trace::run("defeat", game_level);
}

void Game::load_defeat_f() {
  if (--time_load_defeat >= 0) return;
  registrations.remove_frame_handler(this, &Game::load_defeat_f);
  load_final_table(1);
}

}  // namespace mw
