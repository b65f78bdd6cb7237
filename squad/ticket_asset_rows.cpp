#include "squad/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> ticket_asset_rows() {
  return {
      // The artifact ray takes its picture at frame 40, plays on from 41 and ends on its last
      // frame, which must come after 41; the part ray ends on its last frame, holding the part
      // pictures (the level's part panel pictures, frame 1 + outfit id) in cl_cl.
      {"ray_vaz", "", 42, {}},
      {"ray_vaz", "chest_1.arr_cl", 21, {}},
      {"ray2_vaz", "", 2, {}},
      {"ray2_vaz", "cl_cl", 1, {}},
      // The wardrobe's tutorial tips.
      {"tuto7_vaz", "", 1, {}},
      {"tuto8_vaz", "", 1, {}},
      {"tuto14_vaz", "", 1, {}},
      {"tuto14_2_vaz", "", 1, {}},
      {"tuto15_vaz", "", 1, {}},
      {"tuto16_vaz", "", 1, {}},
      {"tuto17_vaz", "", 1, {}},
      // A tap closes these two, and each shows the "tap" mark that says so.
      {"tuto15_vaz", "tap_mark", 1, {}},
      {"tuto17_vaz", "tap_mark", 1, {}},
      // Each tip's tail or arrow points at what it speaks of: the squad, a button, the ticket
      // panel, the mannequins.
      {"tuto7_vaz", "arrow", 1, {}},
      {"tuto8_vaz", "tail", 1, {}},
      {"tuto14_vaz", "arrow", 1, {}},
      {"tuto14_2_vaz", "arrow", 1, {}},
      {"tuto15_vaz", "tail", 1, {}},
      {"tuto16_vaz", "arrow", 1, {}},
      {"tuto17_vaz", "arrow", 1, {}},
  };
}

}  // namespace mw
