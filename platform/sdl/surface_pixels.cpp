/*
 * Converts a surface to one fixed pixel layout and copies it into a plain image.
 */
#include "platform/sdl/surface_pixels.h"

#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {

std::optional<RgbaImage> copy_pixels(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted || SDL_LockSurface(converted.get()) != 0) return std::nullopt;
  RgbaImage image(converted->w, converted->h);
  const auto* bytes = static_cast<const unsigned char*>(converted->pixels);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the image's
  // rows are filled without that padding.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.at(0, y), bytes + static_cast<std::ptrdiff_t>(y) * converted->pitch,
                static_cast<std::size_t>(image.width) * 4);
  SDL_UnlockSurface(converted.get());
  return image;
}

}  // namespace mw::sdl
