#pragma once
// Decodes every picture and opens every font an asset pack names, the way the renderer will,
// so that a pack check catches a damaged or oversized file before a player meets it.
#include <string>
#include <vector>

#include "platform/pack/asset_pack.h"

namespace mw {

// One line per file that cannot be used, naming it; empty when all can.
std::vector<std::string> pack_media_problems(const AssetPack& pack);

}  // namespace mw
