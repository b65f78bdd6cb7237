#pragma once
// What the squad screens' code needs of the asset pack (rows of `mewrance check-assets`), kept
// beside the code that looks the names up.
#include <vector>

#include "platform/pack/asset_check.h"

namespace mw {

std::vector<AssetRequirement> gym_asset_rows();       // squad/asset_rows.cpp
std::vector<AssetRequirement> wardrobe_asset_rows();  // squad/wardrobe_asset_rows.cpp
std::vector<AssetRequirement> ticket_asset_rows();    // squad/ticket_asset_rows.cpp

}  // namespace mw
