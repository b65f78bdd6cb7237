#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> content_asset_rows() { return {}; }

}  // namespace mw
