#pragma once
// What the host's code needs of the asset pack (rows of `mewrance check-assets`), kept beside
// the code that looks the names up.
#include <vector>

#include "platform/pack/asset_check.h"

namespace mw::host {

std::vector<AssetRequirement> host_asset_rows();  // host/asset_rows.cpp

}  // namespace mw::host
