#pragma once
// Boxes in stage space, for the layout tests of the pack's screens: whether two overlap, whether
// one lies wholly on the 765 x 510 stage, and a box written out for a failure message.
#include <string>

#include "platform/pack/asset_pack.h"

namespace mw::test {

inline constexpr double stage_width = 765, stage_height = 510;

inline bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline bool on_stage(const Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= stage_width && r.y + r.h <= stage_height;
}

inline std::string describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

}  // namespace mw::test
