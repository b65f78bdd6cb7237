#pragma once
// Checks a loaded asset pack against a table of what the code needs of it.
#include <string>
#include <vector>

#include "platform/pack/asset_pack.h"

namespace mw {

struct AssetRequirement {
  std::string symbol;               // symbol name or linked class name
  std::string child;                // dotted path of instance names below it; empty = the symbol itself
  int min_frames = 1;               // frames the symbol (or the child's symbol) must have at least
  std::vector<std::string> labels;  // frame labels it must have
};

// One line per problem, each naming the symbol; empty when the pack meets every row. A child
// path exists when some placement (any frame, any layer) or text field carries each name of it
// in turn; frames and labels are then checked on every symbol the path can reach.
std::vector<std::string> check_asset_pack(const AssetPack& pack, const std::vector<AssetRequirement>& rows);

}  // namespace mw
