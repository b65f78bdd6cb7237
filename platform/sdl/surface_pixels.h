#pragma once
// Copies of SDL surfaces as plain images (inside the SDL backend only).
#include <SDL.h>

#include <optional>

#include "platform/services/image_shrink.h"
#include "platform/services/rgba_image.h"

namespace mw::sdl {

// The pixels of any surface as 0xAARRGGBB; nullopt (SDL_GetError says why) when it cannot be read.
std::optional<RgbaImage> copy_pixels(SDL_Surface* surface);

// The same, shrunk to `target` (see RowShrinker). The surface is converted a few rows at a time,
// so beside it only those rows and the result are held.
std::optional<RgbaImage> shrunk_pixels(SDL_Surface* surface, ImageSize target);

}  // namespace mw::sdl
