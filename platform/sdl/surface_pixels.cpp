#include "platform/sdl/surface_pixels.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {
namespace {

constexpr int strip_rows = 32;

// Rows [top, top + rows) of `surface` as a surface of its own over the same pixels, with what a
// conversion reads besides them: the palette and the colour key.
SurfacePtr strip_of(SDL_Surface* surface, int top, int rows) {
  auto* first = static_cast<unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(top) * surface->pitch;
  SurfacePtr strip(SDL_CreateRGBSurfaceWithFormatFrom(first, surface->w, rows, surface->format->BitsPerPixel,
                                                      surface->pitch, surface->format->format));
  if (!strip) return nullptr;
  if (surface->format->palette && SDL_SetSurfacePalette(strip.get(), surface->format->palette) != 0) return nullptr;
  Uint32 key = 0;
  if (SDL_GetColorKey(surface, &key) == 0 && SDL_SetColorKey(strip.get(), SDL_TRUE, key) != 0) return nullptr;
  return strip;
}

// Converts the rows of `surface` to 0xAARRGGBB a strip at a time and hands them to `shrink`.
bool feed_rows(SDL_Surface* surface, RowShrinker& shrink) {
  for (int top = 0; top < surface->h; top += strip_rows) {
    SurfacePtr strip = strip_of(surface, top, std::min(strip_rows, surface->h - top));
    SurfacePtr converted(strip ? SDL_ConvertSurfaceFormat(strip.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!converted || SDL_LockSurface(converted.get()) != 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(converted->pixels);
    for (int y = 0; y < converted->h; ++y)
      shrink.add_row(reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) * converted->pitch));
    SDL_UnlockSurface(converted.get());
  }
  return true;
}

}  // namespace

std::optional<RgbaImage> copy_pixels(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  return shrunk_pixels(surface, {surface->w, surface->h});
}

std::optional<RgbaImage> shrunk_pixels(SDL_Surface* surface, ImageSize target) {
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    SDL_SetError("the surface holds no pixels");
    return std::nullopt;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return std::nullopt;
  RowShrinker shrink({surface->w, surface->h}, target);
  const bool read = feed_rows(surface, shrink);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!read) return std::nullopt;
  return shrink.take();
}

}  // namespace mw::sdl
