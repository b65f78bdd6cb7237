#pragma once
// The shapes a sprite is painted from, as the sources write them (docs/asset-pack.md), and the
// palettes that let one drawing be painted in several colourings.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pack/asset_pack.h"
#include "platform/pack/pack_json.h"

namespace mw::assetgen {

struct Point {
  double x = 0, y = 0;
};

struct Shape {
  enum class Kind { rect, round, ellipse, poly, path, text };
  enum class Gradient { none, down, right, radial };
  Kind kind = Kind::rect;
  double x = 0, y = 0, w = 0, h = 0;  // box (an ellipse fills its box); poly and path: their bounds
  double radius = 0;                  // corners of a round box
  std::vector<Point> points;          // poly (closed) and path (open), already rotated
  double width = 0;                   // path: the stroke's width
  double rotation = 0;                // box shapes: degrees clockwise about (pivot_x, pivot_y)
  double pivot_x = 0, pivot_y = 0;
  std::uint32_t fill = 0;             // 0xRRGGBBAA; alpha 0 = no fill
  std::uint32_t fill_to = 0;          // the gradient's far colour
  Gradient gradient = Gradient::none;
  std::uint32_t line = 0;             // outline colour, alpha 0 = none; drawn inside the edge
  double line_width = 0;
  std::string text;  // Kind::text: one line, centred vertically in the box
  int size = 16;
  TextAlign align = TextAlign::center;
};

// Role name ("main", "dark" ...) -> 0xRRGGBBAA. A shape of a sprite painted in a palette may
// name a role wherever it gives a colour.
using Palette = std::map<std::string, std::uint32_t>;
// A palette group: palette name -> palette. A sprite drawn in a group is painted once per member.
using PaletteGroup = std::map<std::string, Palette>;

// "#RRGGBB" (opaque), "#RRGGBBAA", or a role of `palette` -> 0xRRGGBBAA.
std::uint32_t parse_color(const pack_json::Where& w, const std::string& s, const Palette* palette);

// One shape; `palette` (may be null) resolves role names.
Shape parse_shape(const pack_json::Where& w, const nlohmann::json& v, const Palette* palette);

}  // namespace mw::assetgen
