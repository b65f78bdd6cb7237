#pragma once
// Turns the authored keys of the sources into finished timelines: frames resolved from labels,
// spans up to the next key, tweens baked into one keyframe per frame.
#include <string>
#include <vector>

#include "assets/generator/source.h"

namespace mw::assetgen {

struct BuiltKey {
  Keyframe key;       // start, duration, element (run ids are the loader's business)
  std::string label;  // frame label on this keyframe, may be empty
};

struct BuiltLayer {
  std::string name;
  std::vector<BuiltKey> keys;
};

struct BuiltSymbol {
  std::string name;
  int total_frames = 1;
  std::vector<BuiltLayer> layers;  // bottom to top
  nlohmann::json manifest;         // from SymbolSource::manifest
};

// Throws AssetPackError naming the source file and the symbol.
std::vector<BuiltSymbol> build_timelines(const Sources& sources);

// The matrix of an authored placement: scale, then rotation (degrees, clockwise on screen),
// then translation; rounded to 1e-6 so that the output does not depend on the last bits of
// the maths library.
Matrix placement_matrix(const Placement& p);

}  // namespace mw::assetgen
