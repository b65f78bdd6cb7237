#pragma once
// Drives the pack generator's reading and drawing on sources written in the test.
#include <string>

#include "assets/generator/drawing.h"
#include "assets/generator/source.h"
#include "tests/platform/asset_test_util.h"

namespace mw::test {

// The sources of one file `a.json` holding `json`.
inline assetgen::Sources sources_of(const std::string& json) {
  TempDir dir;
  dir.write("a.json", json);
  return assetgen::read_sources(dir.str());
}

// The one sprite of `shapes` (a JSON array) on a w x h canvas, drawn.
inline RgbaImage drawn(const std::string& shapes, int w = 20, int h = 20) {
  assetgen::Sources s = sources_of(R"({"sprites": [{"name": "s", "w": )" + std::to_string(w) + R"(, "h": )" +
                                   std::to_string(h) + R"(, "shapes": )" + shapes + "}]}");
  TextRasterizer text(std::string(MEWRANCE_GAME_PACK) + "/fonts/DejaVuSans.ttf");
  return assetgen::draw_sprite(s.sprites.at(0), text);
}

inline unsigned alpha_at(const RgbaImage& img, int x, int y) { return img.at(x, y) >> 24; }
inline unsigned red_at(const RgbaImage& img, int x, int y) { return img.at(x, y) >> 16 & 0xFF; }
inline unsigned blue_at(const RgbaImage& img, int x, int y) { return img.at(x, y) & 0xFF; }

}  // namespace mw::test
