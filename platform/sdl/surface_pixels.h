#pragma once
// Copies of SDL surfaces as plain images (inside the SDL backend only).
#include <SDL.h>

#include <optional>

#include "platform/services/rgba_image.h"

namespace mw::sdl {

// The pixels of any surface as 0xAARRGGBB; nullopt (SDL_GetError says why) when it cannot be read.
std::optional<RgbaImage> copy_pixels(SDL_Surface* surface);

}  // namespace mw::sdl
