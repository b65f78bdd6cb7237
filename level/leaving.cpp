// Leaving the level: retry or the map through the door, and the exit routine that removes every
// handler the screen registered.
#include "level/game.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {

void Game::bt_again_f() {
  if (door::start(this, &Game::go_again_f, screen_label::level, door::Jump::rebuild)) Main::from_map = false;
}

void Game::bt_map_f() { door::start(this, &Game::go_map_f, "map_frame"); }

void Game::go_again_f() { door::leave_at_change_frame(this, &Game::go_again_f); }

void Game::go_map_f() { door::leave_at_change_frame(this, &Game::go_map_f); }

void Game::go_art_f() { door::leave_at_change_frame(this, &Game::go_art_f); }

void Game::delete_f() {
  registrations.clear();
  runtime::stage().set_frame_rate(60);
  _music->stop_f();
}

}  // namespace mw
