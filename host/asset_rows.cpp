#include "host/asset_rows.h"

namespace mw::host {

std::vector<AssetRequirement> host_asset_rows() {
  return {
      // The host movie: frame 1 loads the game, 2 sizes it, 4 makes the key buttons; the mask
      // stands from frame 1 on, since the load can complete there.
      {"TrelbyMain", "", 4, {}},
      {"TrelbyMain", "mc", 1, {}},
      {"TrelbyMain", "upButton", 1, {}},
      {"TrelbyMain", "downButton", 1, {}},
      // What the stand-in advert networks show: the banner, and the sheet with its label.
      {"advert_banner", "", 1, {}},
      {"advert_sheet", "label_tx", 1, {}},
  };
}

}  // namespace mw::host
