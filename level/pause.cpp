// The pause panel, and stopping and restarting the figures' animations for the pause and the
// tutorial tips.
#include "level/game.h"
#include "level/run_trace.h"
#include "platform/services/num.h"
#include "shell/cat_figure.h"
#include "shell/main_timeline.h"

namespace mw {

void Game::pausa_f() {
  if (game_stop || game_pausa) return;
  stop_all();
  pausa_var = _sp(pausa_var, "pausa_vaz", zone("pausa_zone"), 383, 240);
  registrations.add_event_listener(*pausa_var->child("resume_bt"), event::click, this, &Game::resume_bt_f);
  registrations.add_event_listener(*pausa_var->child("again_bt"), event::click, this, &Game::bt_again_f);
  registrations.add_event_listener(*pausa_var->child("home_bt"), event::click, this, &Game::bt_map_f);
  pausa_var->child("sheme_cl.ok_bt")->set_visible(false);
  pausa_var->clip("sheme_cl")->goto_and_stop(boss_mode2 ? 21 : to_int(Main::location));
  if (sheme_level_ex) sheme_level_cl->set_visible(false);
  run_trace::pause("open");
}

void Game::resume_bt_f(Event& e) {
  // The Resume tap belongs to the panel: once the panel has gone it must not reach the stage,
  // where before the start it would count as the tap that starts the run.
  e.stop_propagation();
  pausa2_f();
}

void Game::pausa2_f() {
  if (!pausa_var) return;
  play_all();
  _re(pausa_var, zone("pausa_zone"));
  pausa_var = nullptr;
  if (sheme_level_ex) sheme_level_cl->set_visible(true);
  run_trace::pause("close");
}

void Game::stop_all() {
  game_pausa = true;
  stopped_figures.clear();
  auto stop = [this](const Ref<MovieClip>& figure) {
    if (!figure || !figure->is_playing()) return;
    figure->stop();
    stopped_figures.push_back(figure);
  };
  for (const auto& cat : arr_cat_skin) stop(figure::figure_of(*cat));
  for (const auto& fox : arr_fox_skin) stop(figure::figure_of(*fox));
  if (boss_mode && boss_cl) stop(boss_cl->clip("boss2"));
  // Boss 3's machine and its box stand still with the boss, so that no cue of theirs is missed.
  if (boss_mode) {
    stop(boss_platform);
    stop(boss_box_fall);
  }
}

void Game::play_all() {
  game_pausa = false;
  // Only what the pause stopped plays again; a figure held still before stays so.
  for (const auto& figure : stopped_figures) figure->play();
  stopped_figures.clear();
}

}  // namespace mw
