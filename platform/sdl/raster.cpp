/*
 * Draws text with SDL_ttf and hands it back as plain pixels. Constructing the object starts the
 * font library, and render() opens the font once for each point size and keeps it for later calls.
 */
#include "platform/sdl/raster.h"

#include <map>
#include <stdexcept>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"

namespace mw {

// Open fonts by point size; the font renderer runs as long as they live.
struct TextRasterizer::Fonts {
  std::map<int, sdl::FontPtr> by_size;
  Fonts() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
  }
  ~Fonts() {
    // Fonts must be closed before TTF_Quit, and the map's own destructor would run only after this
    // body.
    by_size.clear();
    TTF_Quit();
  }
};

TextRasterizer::TextRasterizer(std::string font_file)
    : font_file_(std::move(font_file)), fonts_(std::make_unique<Fonts>()) {}

TextRasterizer::~TextRasterizer() = default;

RgbaImage TextRasterizer::render(const std::string& text, int point_size, std::uint32_t rgb) {
  if (text.empty()) return {};
  // A new size gets an empty entry here; if opening fails it stays empty, and the next call tries
  // again.
  sdl::FontPtr& font = fonts_->by_size[point_size];
  if (!font) font.reset(TTF_OpenFont(font_file_.c_str(), point_size));
  if (!font) throw std::runtime_error(font_file_ + ": cannot open font: " + TTF_GetError());
  // Each cast keeps the low byte: 0x3366CC gives 0x33, 0x66 and 0xCC.
  SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
  sdl::SurfacePtr drawn(TTF_RenderUTF8_Blended(font.get(), text.c_str(), color));
  std::optional<RgbaImage> image = sdl::copy_pixels(drawn.get());
  if (!image) throw std::runtime_error(std::string("cannot render text: ") + SDL_GetError());
  return std::move(*image);
}

}  // namespace mw
