// The first run of a new game stops for three tips; the third teaches the jump and makes the
// leader jump. While a tip shows the run is held and the figures stand still.
#include "level/game.h"
#include "level/run_trace.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

constexpr int up_key = 38;

}  // namespace

// game_stop makes world_f and turn_around_step return early, so dist_x stands still until
// close_tip clears it.
void Game::hold_for_tip(int n, const char* tip) {
  game_stop = true;
  stop_all();
  tuto_cl = _sp(tuto_cl, tip, zone("obuc_zone"), 0, 0);
  run_trace::tip(n, "show");
}

void Game::close_tip(int n) {
  if (tuto_cl) _re(tuto_cl, zone("obuc_zone"));
  tuto_cl = nullptr;
  game_stop = false;
  play_all();
  run_trace::tip(n, "close");
}

// First link of a chain: a frame handler waits for a distance, shows its tip and swaps itself for
// an input listener, whose handler registers the next wait. Only one link is active at a time, at
// distances 1000, 1230 and 3080.
void Game::tuto5_f() {
  if (dist_x < 1000) return;
  Store& sav = Main::sav();
  // The shown state is flushed before the tip appears, so the save holds it even when the player
  // leaves without closing the tip.
  set_tuto(sav, 5, TutoState::shown);
  sav.flush();
  hold_for_tip(1, "tuto2_vaz");
  registrations.add_event_listener(runtime::stage(), event::click, this, &Game::tuto5_click_f);
  registrations.remove_frame_handler(this, &Game::tuto5_f);
}

void Game::tuto5_click_f() {
  registrations.remove_event_listener(runtime::stage(), event::click, this, &Game::tuto5_click_f);
  registrations.add_frame_handler(this, &Game::tuto6_f);
  close_tip(1);
}

void Game::tuto6_f() {
  if (dist_x < 1230) return;
  registrations.add_event_listener(runtime::stage(), event::click, this, &Game::tuto6_click_f);
  registrations.remove_frame_handler(this, &Game::tuto6_f);
  hold_for_tip(2, "tuto3_vaz");
}

void Game::tuto6_click_f() {
  registrations.remove_event_listener(runtime::stage(), event::click, this, &Game::tuto6_click_f);
  registrations.add_frame_handler(this, &Game::tuto7_f);
  close_tip(2);
}

void Game::tuto7_f() {
  if (dist_x < 3080) return;
  registrations.add_event_listener(runtime::stage(), event::click, this, &Game::tuto7_click_f);
  registrations.add_event_listener(runtime::stage(), event::key_down, this, &Game::tuto7_key_down_f);
  registrations.remove_frame_handler(this, &Game::tuto7_f);
  hold_for_tip(3, "tuto4_vaz");
}

void Game::tuto7_key_down_f(Event& e) {
  if (e.key_code == up_key) end_jump_tip();
}

void Game::tuto7_click_f() { end_jump_tip(); }

// A click and the up key both end here. Both listeners must go, whichever fired, or the other
// would stay on the stage and trigger a second jump and a second close_tip.
void Game::end_jump_tip() {
  load_cat_jump(0);
  registrations.remove_event_listener(runtime::stage(), event::click, this, &Game::tuto7_click_f);
  registrations.remove_event_listener(runtime::stage(), event::key_down, this, &Game::tuto7_key_down_f);
  close_tip(3);
}

}  // namespace mw
