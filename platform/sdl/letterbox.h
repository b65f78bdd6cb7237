#pragma once
// Uniform scaling of the stage into an output area (a window or its pixels), centred with
// bars on the two sides that have room to spare, and the way back for pointer positions.
#include "platform/pack/asset_pack.h"

namespace mw {

struct Letterbox {
  double scale = 1;
  double offset_x = 0, offset_y = 0;  // top-left corner of the stage in output units
};

struct StagePoint {
  double x = 0, y = 0;
};

// The largest uniform scale at which the whole stage fits into out_w x out_h. Degenerate
// sizes (zero, negative, not finite) give the identity.
Letterbox fit_stage(double stage_w, double stage_h, double out_w, double out_h);

// Stage coordinates of an output position; points in the bars map outside the stage.
StagePoint to_stage(const Letterbox& box, double out_x, double out_y);

// The stage-to-output transform.
Matrix output_matrix(const Letterbox& box);

struct WindowSize {
  int width = 1, height = 1;
};

// The size a window opens at on a screen whose usable area (without panels and docks) is
// usable_w x usable_h: the stage's aspect, scaled to fill `share` of that area in the tighter
// direction, whether that means growing or shrinking the stage. Without a usable area the
// window takes the stage's own size. Sides stay within 1..8192 pixels.
WindowSize window_size_for(double stage_w, double stage_h, double usable_w, double usable_h, double share = 0.8);

}  // namespace mw
