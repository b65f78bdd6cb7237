#pragma once
// The parsers of the three kinds of JSON file of an asset pack (used by the loader).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pack/asset_pack.h"
#include "platform/pack/pack_json.h"

namespace mw::pack_parse {

// Upper bound of frames per symbol and of any frame number in a pack.
constexpr int max_frames = 100000;
// Upper bound of the size of one JSON file of a pack.
constexpr std::uintmax_t max_json_bytes = 256u << 20;

// Animation.json: the main symbol (the animation's own timeline) and the dictionary symbols.
// Symbol references are checked by the loader once the sprites are known.
struct Animation {
  std::string main_symbol;
  std::vector<Symbol> symbols;  // the main symbol first
};
Animation parse_animation(const std::string& file, std::string_view bytes);

// One spritemap file: its image (path relative to the pack folder) and its sprites.
struct Spritemap {
  std::string image;
  std::vector<SpriteDef> sprites;
};
Spritemap parse_spritemap(const std::string& file, std::string_view bytes, int atlas);

// manifest.json: adds linkage, actions, text fields, hit boxes, sounds, fonts and the stage to
// a pack whose symbols are loaded.
void apply_manifest(const std::string& file, std::string_view bytes, AssetPack& pack);

// A path of a pack file relative to the pack folder, refused when it could leave the folder.
std::string pack_path(const pack_json::Where& w, const std::string& dir, const std::string& relative);

}  // namespace mw::pack_parse
