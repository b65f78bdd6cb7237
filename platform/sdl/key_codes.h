#pragma once
// Keyboard keys as the display list's key codes: letters 65-90, digits 48-57, arrows 37-40,
// space 32, enter 13, escape 27, and the other codes of a standard keyboard.
#include <cstdint>

namespace mw {

// The key code of an SDL key symbol value (SDL_Keycode), or 0 for keys that have none.
int display_key_code(std::int32_t sdl_keycode);

}  // namespace mw
