/*
 * Packs named images into one or more atlas pages and writes each page as a PNG with a JSON sprite
 * map. pack_atlases first only assigns positions, row by row in input order. finish then sizes
 * each page and copies the pixels in, since the used size is known only after the last placement.
 */
#include "assets/generator/atlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mw::assetgen {
namespace {

constexpr int padding = 2;  // transparent pixels between sprites, against bleeding when scaled

struct Shelf {
  int y = 0, height = 0, x = 0;
};

void blit(RgbaImage& dst, const RgbaImage& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    std::copy_n(src.pixels.begin() + static_cast<std::ptrdiff_t>(j) * src.width, src.width, &dst.at(x, y + j));
}

// Crops the atlas to what its sprites use (at least 1x1) and copies the sprites in.
void finish(Atlas& atlas, const std::vector<const RgbaImage*>& images) {
  // Starting at 1 gives a valid 1x1 image when there are no sprites.
  int w = 1, h = 1;
  for (const AtlasSprite& s : atlas.sprites) {
    w = std::max(w, s.x + s.w);
    h = std::max(h, s.y + s.h);
  }
  atlas.image = RgbaImage(w, h);
  // images[i] must be the picture of sprites[i]; pack_atlases appends to both together.
  for (std::size_t i = 0; i < images.size(); ++i) blit(atlas.image, *images[i], atlas.sprites[i].x, atlas.sprites[i].y);
}

nlohmann::json spritemap_json(const Atlas& atlas, const std::string& image) {
  nlohmann::json sprites = nlohmann::json::array();
  for (const AtlasSprite& s : atlas.sprites)
    sprites.push_back({{"SPRITE", {{"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}, {"rotated", false}}}});
  return {{"ATLAS", {{"SPRITES", sprites}}},
          {"meta",
           {{"app", "mewrance-assetgen"},
            {"version", "1"},
            {"image", image},
            {"format", "RGBA8888"},
            {"size", {{"w", atlas.image.width}, {"h", atlas.image.height}}},
            {"resolution", "1"}}}};
}

}  // namespace

std::vector<Atlas> pack_atlases(const std::vector<NamedImage>& sprites) {
  std::vector<Atlas> atlases(1);
  std::vector<std::vector<const RgbaImage*>> images(1);
  Shelf shelf;
  for (const NamedImage& s : sprites) {
    int w = s.image.width, h = s.image.height;
    if (w > atlas_side || h > atlas_side) throw std::runtime_error("sprite '" + s.name + "' is larger than an atlas");
    // The new row starts below the tallest sprite of the old one: after sprites of 30x10 and 20x14
    // at x 0 and 32, it begins at y 14 + 2 = 16. This comes before the height test because a new
    // row may in turn need a new page.
    if (shelf.x + w > atlas_side) shelf = {shelf.y + shelf.height + padding, 0, 0};
    if (shelf.y + h > atlas_side) {
      atlases.emplace_back();
      images.emplace_back();
      shelf = {};
    }
    atlases.back().sprites.push_back({s.name, shelf.x, shelf.y, w, h});
    // Points into the caller's sprites, which outlive the finish calls below.
    images.back().push_back(&s.image);
    shelf.x += w + padding;
    shelf.height = std::max(shelf.height, h);
  }
  for (std::size_t i = 0; i < atlases.size(); ++i) finish(atlases[i], images[i]);
  return atlases;
}

void write_atlases(const std::vector<Atlas>& atlases, const std::string& dir) {
  for (std::size_t i = 0; i < atlases.size(); ++i) {
    // Pages are numbered from 1, and the JSON names its PNG without the folder.
    std::string base = "spritemap" + std::to_string(i + 1);
    if (std::string error; !save_png(atlases[i].image, dir + "/" + base + ".png", error)) throw std::runtime_error(error);
    std::ofstream out(dir + "/" + base + ".json", std::ios::binary);
    out << spritemap_json(atlases[i], base + ".png").dump(1) << "\n";
    if (!out) throw std::runtime_error(dir + "/" + base + ".json: cannot write");
  }
}

}  // namespace mw::assetgen
