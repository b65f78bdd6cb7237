#include "assets/generator/drawing.h"

#include <algorithm>
#include <cmath>

namespace mw::assetgen {
namespace {

constexpr int samples = 4;  // per axis

std::uint32_t channel(std::uint32_t v, int shift) { return v >> shift & 0xFF; }

// Blends a colour (0xRRGGBBAA) with coverage `cover` (0..1) over one straight-alpha pixel
// (0xAARRGGBB).
void blend(std::uint32_t& px, std::uint32_t rgba, double cover) {
  double sa = channel(rgba, 0) / 255.0 * cover;
  if (sa <= 0) return;
  double da = channel(px, 24) / 255.0;
  double oa = sa + da * (1 - sa);
  std::uint32_t out = static_cast<std::uint32_t>(std::lround(oa * 255)) << 24;
  for (int c = 0; c < 3; ++c) {
    double s = channel(rgba, 24 - 8 * c), d = channel(px, 16 - 8 * c);
    out |= static_cast<std::uint32_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)) << (16 - 8 * c);
  }
  px = out;
}

// Whether the point lies inside the shape shrunk by `inset` on every side.
bool inside(const Shape& s, double inset, double px, double py) {
  double x0 = s.x + inset, y0 = s.y + inset, x1 = s.x + s.w - inset, y1 = s.y + s.h - inset;
  if (px < x0 || py < y0 || px >= x1 || py >= y1) return false;
  switch (s.kind) {
    case Shape::Kind::ellipse: {
      double rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
      double dx = (px - x0 - rx) / rx, dy = (py - y0 - ry) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case Shape::Kind::round: {
      double r = std::max(0.0, std::min({s.radius - inset, (x1 - x0) / 2, (y1 - y0) / 2}));
      double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
      return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    }
    default:
      return true;
  }
}

int corners_inside(const Shape& s, double inset, int x, int y) {
  return inside(s, inset, x, y) + inside(s, inset, x + 1, y) + inside(s, inset, x, y + 1) + inside(s, inset, x + 1, y + 1);
}

// Coverage of pixel (x, y) by the shape minus the shape shrunk by `hole` (hole < 0: solid).
// The shapes are convex, so a pixel whose four corners lie inside one lies wholly inside it.
double coverage(const Shape& s, double inset, double hole, int x, int y) {
  if (hole >= 0 && corners_inside(s, hole, x, y) == 4) return 0;
  if (hole < 0 && corners_inside(s, inset, x, y) == 4) return 1;
  int hits = 0;
  for (int j = 0; j < samples; ++j)
    for (int i = 0; i < samples; ++i) {
      double px = x + (i + 0.5) / samples, py = y + (j + 0.5) / samples;
      if (inside(s, inset, px, py) && !(hole >= 0 && inside(s, hole, px, py))) ++hits;
    }
  return static_cast<double>(hits) / (samples * samples);
}

void paint_area(RgbaImage& img, const Shape& s, std::uint32_t rgba, double inset, double hole) {
  if ((rgba & 0xFF) == 0 || s.w <= 0 || s.h <= 0) return;
  int x0 = std::max(0, static_cast<int>(std::floor(s.x))), y0 = std::max(0, static_cast<int>(std::floor(s.y)));
  int x1 = std::min(img.width, static_cast<int>(std::ceil(s.x + s.w)));
  int y1 = std::min(img.height, static_cast<int>(std::ceil(s.y + s.h)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (double c = coverage(s, inset, hole, x, y); c > 0)
        blend(img.at(x, y), rgba, c);
}

void paint_text(RgbaImage& img, const Shape& s, TextRasterizer& text) {
  RgbaImage t = text.render(s.text, s.size, s.fill >> 8);
  double left = s.align == TextAlign::left ? s.x : s.align == TextAlign::right ? s.x + s.w - t.width : s.x + (s.w - t.width) / 2;
  int ox = static_cast<int>(std::lround(left));
  int oy = static_cast<int>(std::lround(s.y + (s.h - t.height) / 2));
  double alpha = (s.fill & 0xFF) / 255.0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= img.width || dy >= img.height) continue;
      std::uint32_t src = t.at(x, y);
      blend(img.at(dx, dy), src << 8 | 0xFF, channel(src, 24) / 255.0 * alpha);
    }
}

}  // namespace

RgbaImage draw_sprite(const SpriteSource& sprite, TextRasterizer& text) {
  RgbaImage img(sprite.width, sprite.height);
  for (const Shape& s : sprite.shapes) {
    if (s.kind == Shape::Kind::text) {
      paint_text(img, s, text);
      continue;
    }
    paint_area(img, s, s.fill, s.line_width > 0 && (s.line & 0xFF) ? s.line_width : 0, -1);
    if (s.line_width > 0) paint_area(img, s, s.line, 0, s.line_width);
  }
  return img;
}

}  // namespace mw::assetgen
