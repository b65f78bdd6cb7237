#pragma once
// Packs sprite images into atlases (shelves filled left to right in the given order, a new
// atlas when one is full) and writes them as spritemapN.json + spritemapN.png.
#include <string>
#include <vector>

#include "platform/sdl/png_io.h"

namespace mw::assetgen {

struct NamedImage {
  std::string name;
  RgbaImage image;
};

struct AtlasSprite {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
  RgbaImage image;
  std::vector<AtlasSprite> sprites;
};

constexpr int atlas_side = 2048;

// Sprites must be at most atlas_side on each side.
std::vector<Atlas> pack_atlases(const std::vector<NamedImage>& sprites);

// Writes spritemap1.json/.png, spritemap2... into `dir`.
void write_atlases(const std::vector<Atlas>& atlases, const std::string& dir);

}  // namespace mw::assetgen
