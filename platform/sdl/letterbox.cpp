/*
 * Plain arithmetic between stage and output units: fit_stage finds the scale and offsets, and the
 * other functions apply them forwards, backwards or to a window's size.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {
constexpr double max_window_side = 8192;

bool usable(double v) { return std::isfinite(v) && v > 0; }

// Clamping before rounding keeps the result within int, and a side scaled below one pixel becomes
// 1.
int window_side(double v) { return static_cast<int>(std::lround(std::clamp(v, 1.0, max_window_side))); }
}  // namespace

Letterbox fit_stage(double stage_w, double stage_h, double out_w, double out_h) {
  if (!usable(stage_w) || !usable(stage_h) || !usable(out_w) || !usable(out_h)) return {};
  // A stage of 800 x 600 in 1920 x 1080 gives min(2.4, 1.8) = 1.8: it covers 1440 x 1080, with
  // offsets 240 and 0.
  double scale = std::min(out_w / stage_w, out_h / stage_h);
  return {scale, (out_w - stage_w * scale) / 2, (out_h - stage_h * scale) / 2};
}

// Undoes output_matrix, offset first; the scale must not be zero.
StagePoint to_stage(const Letterbox& box, double out_x, double out_y) {
  return {(out_x - box.offset_x) / box.scale, (out_y - box.offset_y) / box.scale};
}

WindowSize window_size_for(double stage_w, double stage_h, double usable_w, double usable_h, double share) {
  if (!usable(stage_w) || !usable(stage_h)) return {};
  if (!usable(usable_w) || !usable(usable_h) || !usable(share)) return {window_side(stage_w), window_side(stage_h)};
  const double scale = fit_stage(stage_w, stage_h, usable_w * share, usable_h * share).scale;
  return {window_side(stage_w * scale), window_side(stage_h * scale)};
}

Matrix output_matrix(const Letterbox& box) { return {box.scale, 0, 0, box.scale, box.offset_x, box.offset_y}; }

}  // namespace mw
