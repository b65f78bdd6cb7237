#include "assets/generator/drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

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

// A sample point in the shape's own frame (box shapes turn about their pivot).
Point unrotated(const Shape& s, double px, double py) {
  if (s.rotation == 0) return {px, py};
  double r = -s.rotation * std::numbers::pi / 180, c = std::cos(r), n = std::sin(r);
  double dx = px - s.pivot_x, dy = py - s.pivot_y;
  return {s.pivot_x + dx * c - dy * n, s.pivot_y + dx * n + dy * c};
}

// Even-odd rule, so a polygon may cross itself.
bool in_polygon(const std::vector<Point>& p, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
  return in;
}

double distance_to_segment(Point a, Point b, double x, double y) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
  return std::sqrt(ex * ex + ey * ey);
}

double distance_to_edges(const std::vector<Point>& p, bool closed, double x, double y) {
  double d = std::numeric_limits<double>::infinity();
  std::size_t edges = closed ? p.size() : p.size() - 1;
  for (std::size_t i = 0; i < edges; ++i) d = std::min(d, distance_to_segment(p[i], p[(i + 1) % p.size()], x, y));
  return d;
}

// Whether the point lies inside the shape shrunk by `inset` on every side.
bool inside(const Shape& s, double inset, double px, double py) {
  if (s.kind == Shape::Kind::poly)
    return in_polygon(s.points, px, py) && (inset <= 0 || distance_to_edges(s.points, true, px, py) >= inset);
  if (s.kind == Shape::Kind::path) return distance_to_edges(s.points, false, px, py) <= s.width / 2 - inset;
  Point p = unrotated(s, px, py);
  double x0 = s.x + inset, y0 = s.y + inset, x1 = s.x + s.w - inset, y1 = s.y + s.h - inset;
  if (p.x < x0 || p.y < y0 || p.x >= x1 || p.y >= y1) return false;
  switch (s.kind) {
    case Shape::Kind::ellipse: {
      double rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
      double dx = (p.x - x0 - rx) / rx, dy = (p.y - y0 - ry) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case Shape::Kind::round: {
      double r = std::max(0.0, std::min({s.radius - inset, (x1 - x0) / 2, (y1 - y0) / 2}));
      double cx = std::clamp(p.x, x0 + r, x1 - r), cy = std::clamp(p.y, y0 + r, y1 - r);
      return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r;
    }
    default:
      return true;
  }
}

bool convex(const Shape& s) { return s.kind != Shape::Kind::poly && s.kind != Shape::Kind::path; }

int corners_inside(const Shape& s, double inset, int x, int y) {
  return inside(s, inset, x, y) + inside(s, inset, x + 1, y) + inside(s, inset, x, y + 1) + inside(s, inset, x + 1, y + 1);
}

// For a poly or a path: 1 when the whole pixel around (cx, cy) lies inside the shape shrunk by
// `inset`, -1 when it lies wholly outside, 0 when the edge may cross it. Distances change by at
// most the distance moved, so a pixel whose centre is far enough from the edge is on one side.
int pixel_side(const Shape& s, double inset, double cx, double cy) {
  constexpr double reach = 0.75;  // farther than any sample of the pixel from its centre
  if (s.kind == Shape::Kind::path) {
    double d = distance_to_edges(s.points, false, cx, cy), radius = s.width / 2 - inset;
    return d + reach <= radius ? 1 : d - reach > radius ? -1 : 0;
  }
  double d = distance_to_edges(s.points, true, cx, cy);
  if (d <= reach) return 0;
  if (!in_polygon(s.points, cx, cy)) return -1;
  return d - reach >= inset ? 1 : d + reach < inset ? -1 : 0;
}

// Coverage of pixel (x, y) by the shape minus the shape shrunk by `hole` (hole < 0: solid).
// A pixel whose four corners lie inside a convex shape lies wholly inside it.
double coverage(const Shape& s, double inset, double hole, int x, int y) {
  if (convex(s)) {
    if (hole >= 0 && corners_inside(s, hole, x, y) == 4) return 0;
    if (hole < 0 && corners_inside(s, inset, x, y) == 4) return 1;
  } else {
    int in_area = pixel_side(s, inset, x + 0.5, y + 0.5);
    int in_hole = hole >= 0 ? pixel_side(s, hole, x + 0.5, y + 0.5) : -1;
    if (in_area < 0 || in_hole > 0) return 0;
    if (in_area > 0 && in_hole < 0) return 1;
  }
  int hits = 0;
  for (int j = 0; j < samples; ++j)
    for (int i = 0; i < samples; ++i) {
      double px = x + (i + 0.5) / samples, py = y + (j + 0.5) / samples;
      if (inside(s, inset, px, py) && !(hole >= 0 && inside(s, hole, px, py))) ++hits;
    }
  return static_cast<double>(hits) / (samples * samples);
}

struct Extent {
  double x0, y0, x1, y1;
};

// The pixels a shape can touch.
Extent extent(const Shape& s) {
  if (s.kind == Shape::Kind::path) {
    double r = s.width / 2;
    return {s.x - r, s.y - r, s.x + s.w + r, s.y + s.h + r};
  }
  if (s.rotation == 0) return {s.x, s.y, s.x + s.w, s.y + s.h};
  double r = s.rotation * std::numbers::pi / 180, c = std::cos(r), n = std::sin(r);
  Extent e{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (Point corner : {Point{s.x, s.y}, Point{s.x + s.w, s.y}, Point{s.x, s.y + s.h}, Point{s.x + s.w, s.y + s.h}}) {
    double dx = corner.x - s.pivot_x, dy = corner.y - s.pivot_y;
    double px = s.pivot_x + dx * c - dy * n, py = s.pivot_y + dx * n + dy * c;
    e = {std::min(e.x0, px), std::min(e.y0, py), std::max(e.x1, px), std::max(e.y1, py)};
  }
  return e;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double v = channel(a, shift) + (static_cast<double>(channel(b, shift)) - channel(a, shift)) * t;
    out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
  }
  return out;
}

// The fill's colour at the centre of pixel (x, y): the gradient runs over the shape's box.
std::uint32_t fill_at(const Shape& s, int x, int y) {
  if (s.gradient == Shape::Gradient::none) return s.fill;
  Point p = unrotated(s, x + 0.5, y + 0.5);
  double t = 0;
  switch (s.gradient) {
    case Shape::Gradient::down:
      t = s.h > 0 ? (p.y - s.y) / s.h : 0;
      break;
    case Shape::Gradient::right:
      t = s.w > 0 ? (p.x - s.x) / s.w : 0;
      break;
    default: {
      double dx = s.w > 0 ? (p.x - s.x - s.w / 2) / (s.w / 2) : 0, dy = s.h > 0 ? (p.y - s.y - s.h / 2) / (s.h / 2) : 0;
      t = std::sqrt(dx * dx + dy * dy);
    }
  }
  return mix(s.fill, s.fill_to, std::clamp(t, 0.0, 1.0));
}

// Paints the shape shrunk by `inset` minus the shape shrunk by `hole` (hole < 0: solid), in the
// fill's colours when `fill`, else in the line colour.
void paint_area(RgbaImage& img, const Shape& s, bool fill, double inset, double hole) {
  std::uint32_t solid = fill ? s.fill : s.line;
  bool seen = (solid & 0xFF) != 0 || (fill && s.gradient != Shape::Gradient::none && (s.fill_to & 0xFF) != 0);
  if (!seen || s.w < 0 || s.h < 0 || (convex(s) && (s.w <= 0 || s.h <= 0))) return;
  Extent e = extent(s);
  int x0 = std::max(0, static_cast<int>(std::floor(e.x0))), y0 = std::max(0, static_cast<int>(std::floor(e.y0)));
  int x1 = std::min(img.width, static_cast<int>(std::ceil(e.x1)));
  int y1 = std::min(img.height, static_cast<int>(std::ceil(e.y1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (double c = coverage(s, inset, hole, x, y); c > 0)
        blend(img.at(x, y), fill ? fill_at(s, x, y) : solid, c);
}

void paint_text(RgbaImage& img, const Shape& s, TextRasterizer& text, const std::string& sprite) {
  RgbaImage t = text.render(s.text, s.size, s.fill >> 8);
  // A label that spills out of its box runs over the picture's outline; the source must give
  // it a smaller size or a wider box.
  if (t.width > s.w)
    throw std::runtime_error("sprite " + sprite + ": the text \"" + s.text + "\" at size " + std::to_string(s.size) +
                             " is " + std::to_string(t.width) + " px wide, wider than its box of " +
                             std::to_string(static_cast<int>(s.w)) + " px");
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
      paint_text(img, s, text, sprite.name);
      continue;
    }
    paint_area(img, s, true, s.line_width > 0 && (s.line & 0xFF) ? s.line_width : 0, -1);
    if (s.line_width > 0) paint_area(img, s, false, 0, s.line_width);
  }
  return img;
}

}  // namespace mw::assetgen
