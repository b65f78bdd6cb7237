#include "level/asset_rows.h"

namespace mw {

std::vector<AssetRequirement> boss_asset_rows() {
  return {
      // A boss clip holds one frame per phase (idle 2, the attacks, death last); each phase plays
      // in its child boss2, which must run to a last frame of its own.
      {"mehafox_vaz", "", 6, {}},
      {"mehafox_vaz", "boss2", 2, {}},
      {"foxser_vaz", "", 4, {}},
      {"foxser_vaz", "boss2", 2, {}},
      {"glafox_vaz", "", 3, {}},
      {"glafox_vaz", "boss2", 2, {}},
      // Boss 3's reaction to a touch, played by the contact rule.
      {"glafox_vaz", "boss2.glad_cl", 2, {}},
      // Boss 3's machine: its intro cues up to frame 109, the box drop to 182, and the arm.
      {"whole_vaz", "", 182, {"da", "da2", "da3"}},
      {"box_fall_vaz", "", 10, {}},
      // Boss 1's projectiles; the smoke and the explosion are removed on their last frame.
      {"rocket_vaz", "", 1, {}},
      {"pusok_vaz", "", 2, {}},
      {"fox_pula_vaz", "", 1, {}},
      {"boom_vaz", "", 2, {}},
      // Boss 2's ball strikes with its body.
      {"foxser_ball_vaz", "telo", 1, {}},
      // The final boss: its appearance, idle, four attack variants and death; the two power
      // effects of the cut-scene, which it waits on to their last frames.
      {"foxosord_vaz", "", 7, {}},
      {"foxosord_vaz", "boss2", 2, {}},
      {"power_fall_vaz", "", 2, {}},
      {"power_show_vaz", "", 2, {}},
  };
}

}  // namespace mw
