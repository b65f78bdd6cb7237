#pragma once
// What the level screen's code needs of the asset pack (rows of `mewrance check-assets`), kept
// beside the code that looks the names up: the run, the battle, the level content and the
// bosses each list their own rows.
#include <vector>

#include "platform/pack/asset_check.h"

namespace mw {

std::vector<AssetRequirement> run_asset_rows();      // level/asset_rows.cpp
std::vector<AssetRequirement> battle_asset_rows();   // level/battle_asset_rows.cpp
std::vector<AssetRequirement> content_asset_rows();  // level/content/content_asset_rows.cpp
std::vector<AssetRequirement> boss_asset_rows();     // level/boss_asset_rows.cpp

// All four, in that order.
std::vector<AssetRequirement> level_asset_rows();

}  // namespace mw
