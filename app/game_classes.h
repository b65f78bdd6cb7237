#pragma once
namespace mw {
// Links the game's C++ classes to their pack symbols (screens, toggles, buttons).
void register_game_classes();
}  // namespace mw
