#pragma once
// Text rasterising into plain images, for tools that make pictures (the placeholder pack
// generator). Images and PNG writing: platform/sdl/png_io.h.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/png_io.h"

namespace mw {

// Renders single lines of UTF-8 text with one TrueType font, anti-aliased.
class TextRasterizer {
 public:
  // Throws std::runtime_error when the font renderer cannot start.
  explicit TextRasterizer(std::string font_file);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The text in `rgb` (0xRRGGBB) at `point_size`, cropped to its line box; empty text gives an
  // empty image. Throws std::runtime_error when the font cannot be opened or the text rendered.
  RgbaImage render(const std::string& text, int point_size, std::uint32_t rgb);

 private:
  struct Fonts;
  std::string font_file_;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace mw
