#pragma once
// What the game's code needs of the asset pack: one table, checked by `mewrance check-assets`.
// Code that looks up a symbol, a child by instance name, a frame or a label adds its row here.
#include <vector>

#include "platform/pack/asset_check.h"

namespace mw {

const std::vector<AssetRequirement>& asset_requirements();

}  // namespace mw
