#include "level/game.h"

#include "shell/main_timeline.h"

namespace mw {

Game::Game() : DataGame("Game"), _data_item(Main::sav()) {}

}  // namespace mw
