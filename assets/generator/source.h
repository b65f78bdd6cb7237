#pragma once
// The readable sources of a placeholder pack (assets/src/*.json, format in docs/asset-pack.md):
// every file adds symbols, sprites (drawn from shapes), sounds (tone specs), layers of symbols
// defined in other files, palettes and tables. Files are merged in name order; palettes and
// tables are read from every file first, so any file may use those of another.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/generator/shape_source.h"
#include "platform/pack/asset_pack.h"

namespace mw::assetgen {

struct SpriteSource {
  std::string name;
  int width = 0, height = 0;
  std::vector<Shape> shapes;  // painted in order
};

// What a key places, with its transform as the author writes it.
struct Placement {
  Element::Kind kind = Element::Kind::symbol;
  std::string target;  // symbol or sprite name
  std::string instance_name;
  bool graphic = false;
  int first_frame = 1;
  Element::Loop loop = Element::Loop::loop;
  double x = 0, y = 0, scale_x = 1, scale_y = 1, rotation = 0, alpha = 1;
};

struct KeySource {
  int frame = 0;         // 1-based; 0 when given by a label
  std::string at_label;  // frame label of the symbol the key starts on
  int duration = 0;      // 0 = up to the next key (a key at a label: also up to the next label)
  std::optional<Placement> place;  // none = an empty keyframe
  std::string label;               // frame label set on this keyframe
  bool tween = false;              // fill the frames up to the next key by interpolation
  bool optional = false;           // places nothing when no source defines its symbol or sprite
};

struct LayerSource {
  std::string name;
  std::vector<KeySource> keys;
};

struct SymbolSource {
  std::string name;
  std::string file;  // source file, for messages
  int frames = 0;    // 0 = up to the last key
  std::vector<LayerSource> layers;  // bottom to top
  nlohmann::json manifest = nlohmann::json::object();  // "class", "actions", "texts", "hit_box"
};

struct Note {
  enum class Wave { sine, square, triangle, saw, noise };
  Wave wave = Wave::sine;
  double freq = 440, to_freq = 440;  // a sweep when they differ
  double ms = 100;
  double volume = 1;
};

struct SoundSource {
  std::string name;
  double volume = 0.5;
  std::vector<Note> notes;  // played one after another
};

struct Sources {
  nlohmann::json stage = nlohmann::json::object();
  std::vector<SymbolSource> symbols;
  std::vector<SpriteSource> sprites;
  std::vector<SoundSource> sounds;
};

// Reads and merges every *.json file of `dir`; throws AssetPackError naming the file.
Sources read_sources(const std::string& dir);

}  // namespace mw::assetgen
