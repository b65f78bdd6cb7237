// Leaving the level: retry or the map through the door, and the exit routine that removes every
// handler the screen registered.
#include "level/game.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "shell/door.h"
#include "shell/main_timeline.h"

namespace mw {

void Game::bt_again_f() {
  if (door::start(this, &Game::go_again_f, "loc1")) Main::from_map = false;
}

void Game::bt_map_f() { door::start(this, &Game::go_map_f, "map_frame"); }

void Game::go_again_f() { door::leave_at_change_frame(this, &Game::go_again_f, "loc1", door::Jump::rebuild); }

void Game::go_map_f() { door::leave_at_change_frame(this, &Game::go_map_f, "map_frame"); }

void Game::go_art_f() { door::leave_at_change_frame(this, &Game::go_art_f, "to_frame"); }

void Game::delete_f() {
  registrations.clear();
  runtime::stage().set_frame_rate(60);
  _music->stop_f();
}

}  // namespace mw
