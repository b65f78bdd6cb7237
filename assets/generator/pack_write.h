#pragma once
// Writes the timelines as Animation.json (the short key style of the atlas export) and the
// sidecar manifest.json.
#include <string>
#include <vector>

#include "assets/generator/timeline_build.h"

namespace mw::assetgen {

// `main_symbol` is written as the animation's own timeline, the others into the dictionary.
void write_animation(const std::vector<BuiltSymbol>& symbols, const std::string& main_symbol, const std::string& path);

struct ManifestFiles {
  std::vector<std::pair<std::string, std::string>> sounds;  // name -> file relative to the pack
  std::string font_file;                                    // relative to the pack
};

void write_manifest(const std::vector<BuiltSymbol>& symbols, const nlohmann::json& stage, const ManifestFiles& files,
                    const std::string& path);

// The font id that text fields of the sources use.
constexpr const char* default_font_id = "sans";

}  // namespace mw::assetgen
