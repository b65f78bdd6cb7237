#include "platform/sdl/png_io.h"

#include <SDL_image.h>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"

namespace mw {

bool save_png(const RgbaImage& image, const std::string& file, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    error = file + ": empty image";
    return false;
  }
  // The surface only borrows the pixels; IMG_SavePNG does not write to them.
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                                             image.width, image.height, 32, image.width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888));
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    error = file + ": " + SDL_GetError();
    return false;
  }
  return true;
}

std::optional<RgbaImage> load_png(const std::string& file, std::string& error) {
  sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
  auto image = sdl::copy_pixels(loaded.get());
  if (!image) error = file + ": " + SDL_GetError();
  return image;
}

}  // namespace mw
