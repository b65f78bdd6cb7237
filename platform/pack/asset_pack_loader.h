#pragma once
// Loads an asset pack folder: Animation.json (texture-atlas export, long or short keys),
// spritemap*.json atlases and our manifest.json (format in docs/asset-pack.md).
// Every fault of the pack, however hostile, is an AssetPackError whose message names the
// file and, where there is one, the symbol.
#include <map>
#include <stdexcept>
#include <string>

#include "platform/pack/asset_pack.h"

namespace mw {

class AssetPackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File name relative to the pack folder -> the file's bytes.
using PackFiles = std::map<std::string, std::string, std::less<>>;

// True for the files that the loader parses (the others are only referenced by path).
bool is_pack_json(const std::string& name);

// Reads the pack's JSON files from `dir` and parses them.
AssetPack load_asset_pack(const std::string& dir);

// Parses a pack whose JSON files (Animation.json, manifest.json, spritemap*.json) are already
// in memory. Images, sounds and fonts are referenced by path under `dir` and must exist there;
// sound lengths are read from the WAV headers on disk.
AssetPack load_asset_pack_from_files(const std::string& dir, const PackFiles& files);

}  // namespace mw
