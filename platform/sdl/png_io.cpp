#include "platform/sdl/png_io.h"

#include <SDL_image.h>

#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"
#include "platform/services/file_write.h"

namespace mw {
namespace {

// An SDL stream that appends whatever is written to a string, so the encoded picture can be
// written to its file with every failure checked (the encoder does not see a failed close).
SDL_RWops* string_writer(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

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
  std::string encoded;
  SDL_RWops* sink = surface ? string_writer(encoded) : nullptr;
  if (!sink || IMG_SavePNG_RW(surface.get(), sink, 1) != 0) {
    error = file + ": " + SDL_GetError();
    return false;
  }
  return write_whole_file(file, encoded, error);
}

std::optional<RgbaImage> load_png(const std::string& file, std::string& error) {
  sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
  auto image = sdl::copy_pixels(loaded.get());
  if (!image) error = file + ": " + SDL_GetError();
  return image;
}

}  // namespace mw
