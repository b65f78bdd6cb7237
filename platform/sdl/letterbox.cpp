#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {
bool usable(double v) { return std::isfinite(v) && v > 0; }
}  // namespace

Letterbox fit_stage(double stage_w, double stage_h, double out_w, double out_h) {
  if (!usable(stage_w) || !usable(stage_h) || !usable(out_w) || !usable(out_h)) return {};
  double scale = std::min(out_w / stage_w, out_h / stage_h);
  return {scale, (out_w - stage_w * scale) / 2, (out_h - stage_h * scale) / 2};
}

StagePoint to_stage(const Letterbox& box, double out_x, double out_y) {
  return {(out_x - box.offset_x) / box.scale, (out_y - box.offset_y) / box.scale};
}

Matrix output_matrix(const Letterbox& box) { return {box.scale, 0, 0, box.scale, box.offset_x, box.offset_y}; }

}  // namespace mw
