#include "app/asset_requirements.h"

namespace mw {

const std::vector<AssetRequirement>& asset_requirements() {
  static const std::vector<AssetRequirement> rows = {
      // The main timeline: frame scripts on 1, 3, 88 and 96, and a screen on each label.
      {"Main", "", 96,
       {"mem", "comics_frame", "comics2_frame", "map_frame", "fit_frame", "gym_frame", "loc1", "to_frame",
        "art_frame", "again", "NEA"}},
      // Screens change behind the door at its frame 6; ours closes, opens and comes to rest in 12.
      {"Main", "door_cl", 12, {}},
      // The frame-3 script waits for the splash's last frame.
      {"Main", "splash_ombrel_cl", 1, {}},
      // Preloader: a 100-frame bar, its percentage and the play clip.
      {"Preloader", "skala", 100, {}},
      {"Preloader", "tx_tx", 1, {}},
      {"Preloader", "play_cl", 1, {}},
      // Portal splash: its animation ends the screen on its last frame.
      {"Splash", "splash_ombrel_cl", 1, {}},
      // Intro comics stop on their last frames; play works from the first.
      {"Comics", "", 498, {}},
      {"Comics", "play_bt", 1, {}},
      {"Comics2", "", 480, {}},
      {"Comics2", "play_bt", 1, {}},
      // Menu: three buttons, the holiday panel, the dialog layer and five decor figures.
      {"Menu", "play_bt", 1, {}},
      {"Menu", "clear_bt", 1, {}},
      {"Menu", "more_bt", 1, {}},
      {"Menu", "holy_cl.case_cl", 2, {}},
      {"Menu", "holy_cl.d_cl", 1, {}},
      {"Menu", "obuc_zone", 1, {}},
      {"danet_vaz", "da", 1, {}},
      {"danet_vaz", "net", 1, {}},
      // Each decor figure is a cat figure: skin 7 on its part clips, outfits 1..80 on its layers.
      {"Menu", "tower2_cl.head_cl", 7, {}},
      {"Menu", "fox1_cl.head_cl", 7, {}},
      {"Menu", "fox2_cl.head_cl", 7, {}},
      {"Menu", "fox3_cl.head_cl", 7, {}},
      {"Menu", "tower1_cl.head_cl", 7, {}},
      {"Menu", "tower1_cl.hand_l_cl", 7, {}},
      {"Menu", "tower1_cl.hand_r_cl", 7, {}},
      {"Menu", "tower1_cl.body_cl", 7, {}},
      {"Menu", "tower1_cl.foot1_cl", 7, {}},
      {"Menu", "tower1_cl.foot2_cl", 7, {}},
      {"Menu", "tower1_cl.tail_cl", 7, {}},
      {"Menu", "tower1_cl.head_cl.h2", 81, {}},
      {"Menu", "tower1_cl.hand_l_cl.w2", 81, {}},
      {"Menu", "tower1_cl.hand_r_cl.s2", 81, {}},
      {"Menu", "tower1_cl.body_cl.b2", 81, {}},
      {"Menu", "tower1_cl.hand_l_cl.sleeve_cl", 81, {}},
      {"Menu", "tower1_cl.hand_r_cl.sleeve_cl", 81, {}},
      {"Menu", "tower1_cl.foot1_cl.p2", 81, {}},
      {"Menu", "tower1_cl.foot2_cl.p2", 81, {}},
      {"Menu", "tower1_cl.skirt_cl", 81, {}},
      {"Menu", "tower1_cl.cloak_cl", 81, {}},
  };
  return rows;
}

}  // namespace mw
