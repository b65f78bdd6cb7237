/*
 * Translates SDL key symbols through two constant tables: runs of consecutive keys are computed
 * from their first member, the rest are matched one by one. Both tables are scanned from the
 * start, so their order does not matter as long as no key appears twice.
 */
#include "platform/sdl/key_codes.h"

#include <SDL_keycode.h>

#include <utility>

namespace mw {
namespace {

struct KeyRange {
  SDL_Keycode first, last;
  int code;  // code of `first`; the others follow in order
};

// The keypad run starts at 1 because SDL numbers KP_0 after KP_9; that key has its own entry in
// `singles`.
constexpr KeyRange ranges[] = {
    {SDLK_a, SDLK_z, 65},     {SDLK_0, SDLK_9, 48},      {SDLK_F1, SDLK_F12, 112},
    {SDLK_KP_1, SDLK_KP_9, 97},
};

// Left and right modifiers share a code, as do both enter keys, so a code cannot be turned back
// into one key.
constexpr std::pair<SDL_Keycode, int> singles[] = {
    {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},          {SDLK_RETURN, 13},       {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},      {SDLK_LCTRL, 17},        {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},         {SDLK_RALT, 18},        {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},       {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},          {SDLK_HOME, 36},        {SDLK_LEFT, 37},         {SDLK_UP, 38},
    {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},        {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_KP_0, 96},         {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},  {SDLK_SEMICOLON, 186},   {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},       {SDLK_MINUS, 189},      {SDLK_PERIOD, 190},      {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},  {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

}  // namespace

int display_key_code(std::int32_t sdl_keycode) {
  // SDLK_c lies two past SDLK_a and so gives 65 + 2 = 67.
  for (const KeyRange& r : ranges)
    if (sdl_keycode >= r.first && sdl_keycode <= r.last) return r.code + (sdl_keycode - r.first);
  for (const auto& [key, code] : singles)
    if (key == sdl_keycode) return code;
  return 0;
}

}  // namespace mw
