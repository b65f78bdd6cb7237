#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> battle_asset_rows() { return {}; }

}  // namespace mw
