/*
 * Turns one JSON shape into a Shape ready for painting, and colour text into 0xRRGGBBAA. The kind
 * is settled first, since it decides which members give the box or the points. Smoothing, bounds,
 * pivot and rotation then follow in that order, because each uses the result of the steps before
 * it. Polygons and paths are turned here point by point, while box shapes keep their angle for the
 * painter.
 */
#include "assets/generator/shape_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace mw::assetgen {
namespace {

using pack_json::Json;
using pack_json::Where;

// Keeps boxes and turned corners within a few million, so that paint_area in drawing.cpp can cast
// them to int.
constexpr double max_coordinate = 1e6;
// Counts the points as written. Each smoothing pass doubles them, so 1000 can become 8000, and the
// painter's distance test walks all edges.
constexpr std::size_t max_points = 1000;
constexpr int smoothing_passes = 3;

void only_keys(const Where& w, const Json& obj, std::initializer_list<std::string_view> allowed) {
  pack_json::as_object(w, obj, "shape");
  for (const auto& [key, value] : obj.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) w.fail("unknown member '" + key + "'");
}

std::vector<double> numbers(const Where& w, const Json& v, std::string_view what, std::size_t count) {
  pack_json::as_array(w, v, what);
  if (v.size() != count) w.fail("'" + std::string(what) + "' needs " + std::to_string(count) + " numbers");
  std::vector<double> out;
  for (const Json& n : v) out.push_back(pack_json::as_number(w, n, what, -max_coordinate, max_coordinate));
  return out;
}

// The list is flat: [0, 0, 8, 0, 8, 8] is three points. Callers ask for at least 2 or 3, so the
// result is not empty, which set_bounds needs.
std::vector<Point> points(const Where& w, const Json& v, std::string_view what, std::size_t at_least) {
  pack_json::as_array(w, v, what);
  if (v.size() % 2 != 0 || v.size() < 2 * at_least || v.size() > 2 * max_points)
    w.fail("'" + std::string(what) + "' needs x, y pairs: at least " + std::to_string(at_least) + " points");
  std::vector<Point> out;
  for (std::size_t i = 0; i < v.size(); i += 2)
    out.push_back({pack_json::as_number(w, v[i], what, -max_coordinate, max_coordinate),
                   pack_json::as_number(w, v[i + 1], what, -max_coordinate, max_coordinate)});
  return out;
}

// Corner cutting (each edge keeps its middle half): a few passes turn a polygon into a smooth
// curve that stays inside its corners. An open path keeps its two ends.
std::vector<Point> smoothed(std::vector<Point> p, bool closed) {
  // Two points are left as they are, since a straight line has no corner to cut.
  for (int pass = 0; pass < smoothing_passes && p.size() > 2; ++pass) {
    std::vector<Point> out;
    // A closed shape has one more edge, from its last point back to the first.
    std::size_t edges = closed ? p.size() : p.size() - 1;
    if (!closed) out.push_back(p.front());
    for (std::size_t i = 0; i < edges; ++i) {
      const Point& a = p[i];
      const Point& b = p[(i + 1) % p.size()];
      // The edge from (0, 0) to (8, 0) gives (2, 0) and (6, 0).
      out.push_back({a.x * 0.75 + b.x * 0.25, a.y * 0.75 + b.y * 0.25});
      out.push_back({a.x * 0.25 + b.x * 0.75, a.y * 0.25 + b.y * 0.75});
    }
    if (!closed) out.push_back(p.back());
    p = std::move(out);
  }
  return p;
}

void set_bounds(Shape& s) {
  auto [min_x, max_x] = std::minmax_element(s.points.begin(), s.points.end(), [](Point a, Point b) { return a.x < b.x; });
  auto [min_y, max_y] = std::minmax_element(s.points.begin(), s.points.end(), [](Point a, Point b) { return a.y < b.y; });
  s.x = min_x->x, s.y = min_y->y, s.w = max_x->x - min_x->x, s.h = max_y->y - min_y->y;
}

void rotate_points(Shape& s) {
  // With y growing downwards a positive angle turns clockwise: 90 degrees about (0, 0) takes (1,
  // 0) to (0, 1).
  double r = s.rotation * std::numbers::pi / 180, c = std::cos(r), n = std::sin(r);
  for (Point& p : s.points) {
    double dx = p.x - s.pivot_x, dy = p.y - s.pivot_y;
    p = {s.pivot_x + dx * c - dy * n, s.pivot_y + dx * n + dy * c};
  }
  // The points now hold the turn. If the angle stayed, extent in drawing.cpp would turn the new
  // bounds a second time.
  s.rotation = 0;
  set_bounds(s);
}

Shape::Gradient parse_gradient(const Where& w, const std::string& s) {
  if (s == "down") return Shape::Gradient::down;
  if (s == "right") return Shape::Gradient::right;
  if (s == "radial") return Shape::Gradient::radial;
  w.fail("gradient must be down, right or radial");
}

}  // namespace

std::uint32_t parse_color(const Where& w, const std::string& s, const Palette* palette) {
  // Text that does not start with '#' is a role name. Empty text passes on to the length check
  // below and fails there.
  if (!s.empty() && s[0] != '#') {
    if (!palette) w.fail("colour '" + s + "' names a palette role, but the sprite has no palette");
    auto it = palette->find(s);
    if (it == palette->end()) w.fail("the palette has no role '" + s + "'");
    return it->second;
  }
  bool hex = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if ((s.size() != 7 && s.size() != 9) || !hex) w.fail("colour must be #RRGGBB, #RRGGBBAA or a palette role");
  auto v = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  // "#FF8000" becomes 0xFF8000FF, while nine characters carry their own alpha.
  return s.size() == 7 ? (v << 8) | 0xFF : v;
}

Shape parse_shape(const Where& w, const Json& v, const Palette* palette) {
  only_keys(w, v, {"rect", "round", "ellipse", "circle", "poly", "path", "text", "box", "radius", "width", "smooth",
                   "rotation", "pivot", "fill", "fill_to", "gradient", "line", "line_width", "size", "align"});
  Shape s;
  auto box = [&](std::string_view key) {
    std::vector<double> b = numbers(w, pack_json::need(w, v, {key}), key, 4);
    s.x = b[0], s.y = b[1], s.w = b[2], s.h = b[3];
  };
  if (v.contains("rect")) {
    box("rect");
  } else if (v.contains("round")) {
    s.kind = Shape::Kind::round;
    box("round");
    s.radius = pack_json::opt_number(w, v, {"radius"}, 8, 0, max_coordinate);
  } else if (v.contains("ellipse")) {
    s.kind = Shape::Kind::ellipse;
    box("ellipse");
  } else if (v.contains("circle")) {
    s.kind = Shape::Kind::ellipse;
    std::vector<double> c = numbers(w, v.at("circle"), "circle", 3);
    // Circle [50, 40, 10] gets a 20 by 20 box at (40, 30). A negative radius gives a negative
    // size, which is refused below.
    s.x = c[0] - c[2], s.y = c[1] - c[2], s.w = s.h = 2 * c[2];
  } else if (v.contains("poly")) {
    s.kind = Shape::Kind::poly;
    s.points = points(w, v.at("poly"), "poly", 3);
  } else if (v.contains("path")) {
    s.kind = Shape::Kind::path;
    s.points = points(w, v.at("path"), "path", 2);
    s.width = pack_json::need_number(w, v, {"width"}, 0.1, 1000);
  } else if (v.contains("text")) {
    s.kind = Shape::Kind::text;
    s.text = pack_json::as_text(w, v.at("text"), "text");
    box("box");
    s.size = pack_json::opt_int(w, v, {"size"}, s.size, 4, 500);
    std::string align = pack_json::opt_text(w, v, {"align"}, "center");
    if (align == "left") s.align = TextAlign::left;
    else if (align == "right") s.align = TextAlign::right;
    else if (align != "center") w.fail("align must be left, center or right");
  } else {
    w.fail("a shape needs one of rect, round, ellipse, circle, poly, path, text");
  }
  if (s.w < 0 || s.h < 0) w.fail("a shape's box has a negative size");
  bool drawn = !s.points.empty();
  if (v.contains("width") && s.kind != Shape::Kind::path) w.fail("'width' is for paths");
  if (v.contains("smooth") && !drawn) w.fail("'smooth' is for poly and path");
  // Smoothing comes before set_bounds because the curve pulls away from the corners and may fill a
  // smaller box.
  if (pack_json::opt_bool(w, v, {"smooth"}, false)) s.points = smoothed(std::move(s.points), s.kind == Shape::Kind::poly);
  if (drawn) set_bounds(s);

  if (s.kind == Shape::Kind::text && (v.contains("rotation") || v.contains("gradient")))
    w.fail("text takes no rotation or gradient");
  s.rotation = pack_json::opt_number(w, v, {"rotation"}, 0, -3600, 3600);
  // The default pivot is the centre of the box, so the box must be final for smoothed points by
  // now.
  s.pivot_x = s.x + s.w / 2, s.pivot_y = s.y + s.h / 2;
  if (v.contains("pivot")) {
    std::vector<double> p = numbers(w, v.at("pivot"), "pivot", 2);
    s.pivot_x = p[0], s.pivot_y = p[1];
  }
  // This replaces the bounds as well, so a gradient runs straight across the turned shape's new
  // box instead of turning with it.
  if (drawn && s.rotation != 0) rotate_points(s);

  // Text without a fill is opaque black; other shapes default to alpha 0, which means unfilled.
  s.fill = parse_color(w, pack_json::opt_text(w, v, {"fill"}, s.kind == Shape::Kind::text ? "#000000" : "#00000000"), palette);
  if (v.contains("fill_to")) {
    s.fill_to = parse_color(w, pack_json::opt_text(w, v, {"fill_to"}, ""), palette);
    s.gradient = parse_gradient(w, pack_json::opt_text(w, v, {"gradient"}, "down"));
  } else if (v.contains("gradient")) {
    w.fail("a gradient needs 'fill_to'");
  }
  s.line = parse_color(w, pack_json::opt_text(w, v, {"line"}, "#00000000"), palette);
  // A line colour given alone yields an outline 2 wide.
  s.line_width = pack_json::opt_number(w, v, {"line_width"}, s.line != 0 ? 2 : 0, 0, 1000);
  return s;
}

}  // namespace mw::assetgen
