#include "platform/sdl/textured_quad.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mw::sdl {
namespace {

// Beyond this the rasteriser's fixed-point arithmetic would overflow; nothing there is visible.
constexpr double far_off = 1 << 20;
// SDL's software rasteriser multiplies texel coordinates by the triangle's doubled area in
// fixed point (four times the area in pixels) in 32-bit integers, and reads outside the
// texture when that overflows. Larger quads are drawn as a grid of smaller ones that stay
// well below the limit; past the largest grid, a quad is not drawn.
constexpr double raster_limit = 1 << 29;
constexpr int max_pieces_per_side = 64;

SDL_FPoint mix(SDL_FPoint a, SDL_FPoint b, double t) {
  return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
}

// Pieces per side of the grid the quad must be cut into (0: too large to draw).
int pieces_per_side(SDL_Texture* texture, const Matrix& m, const TexturedQuad& quad) {
  double doubled_triangle = std::abs(m.a * m.d - m.b * m.c) * std::abs(quad.local.w * quad.local.h);
  int tex_w = 0, tex_h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tex_w, &tex_h);
  double texel = 1;
  for (const SDL_FPoint& p : quad.uv) {
    texel = std::max(texel, std::abs(static_cast<double>(p.x)) * tex_w + 1);
    texel = std::max(texel, std::abs(static_cast<double>(p.y)) * tex_h + 1);
  }
  double need = std::ceil(std::sqrt(4 * doubled_triangle * texel / raster_limit));
  if (!(need <= max_pieces_per_side)) return 0;
  return std::max(1, static_cast<int>(need));
}

// Source rectangle and flips of a quad that shows an upright rectangle of its texture; false
// when its texture coordinates are of another shape.
bool upright_source(SDL_Texture* texture, const TexturedQuad& quad, SDL_Rect& src, bool& flip_x, bool& flip_y) {
  const auto& uv = quad.uv;
  if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[2].x || uv[1].x != uv[3].x) return false;
  int tex_w = 0, tex_h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tex_w, &tex_h);
  auto texel = [](float t, int size) { return static_cast<int>(std::lround(static_cast<double>(t) * size)); };
  int sx0 = texel(uv[0].x, tex_w), sx1 = texel(uv[1].x, tex_w);
  int sy0 = texel(uv[0].y, tex_h), sy1 = texel(uv[2].y, tex_h);
  src = {std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)};
  flip_x = sx1 < sx0;
  flip_y = sy1 < sy0;
  return true;
}

SDL_RendererFlip flips(bool x, bool y) {
  return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

// A quad that stays axis-aligned (scaled or mirrored, not turned) and shows an upright
// rectangle of its texture is copied as a rectangle: texels land exactly, and no triangle
// limits apply. False when the quad is not of that kind.
bool copy_rectangle(SDL_Renderer* target, SDL_Texture* texture, const Matrix& m, const TexturedQuad& quad) {
  SDL_Rect src;
  bool flip_x = false, flip_y = false;
  if (m.b != 0 || m.c != 0 || !upright_source(texture, quad, src, flip_x, flip_y)) return false;
  const Rect& r = quad.local;
  double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.w) + m.tx;
  double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.h) + m.ty;
  SDL_FRect dst{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
  if (src.w > 0 && src.h > 0)
    SDL_RenderCopyExF(target, texture, &src, &dst, 0, nullptr, flips((x1 < x0) != flip_x, (y1 < y0) != flip_y));
  return true;
}

// A quad turned by a quarter (as a rotation of exactly 90 degrees leaves it, up to rounding) is
// copied turned: SDL's triangles mirror such quads, as their two halves line up into a rectangle.
bool copy_quarter_turn(SDL_Renderer* target, SDL_Texture* texture, const Matrix& m, const TexturedQuad& quad) {
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  constexpr double flat_tolerance = 1e-9;
  if (sx == 0 || sy == 0 || std::abs(m.a) > flat_tolerance * sx || std::abs(m.d) > flat_tolerance * sy) return false;
  SDL_Rect src;
  bool flip_x = false, flip_y = false;
  if (!upright_source(texture, quad, src, flip_x, flip_y)) return false;
  // The x axis turns to +y (clockwise on screen) or to -y; a y axis that does not follow is a mirror.
  double angle = m.b > 0 ? 90 : -90;
  bool mirrored = (m.b > 0) == (m.c > 0);
  const Rect& r = quad.local;
  double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  double w = sx * std::abs(r.w), h = sy * std::abs(r.h);
  double dcx = m.a * cx + m.c * cy + m.tx, dcy = m.b * cx + m.d * cy + m.ty;
  SDL_FRect dst{static_cast<float>(dcx - w / 2), static_cast<float>(dcy - h / 2), static_cast<float>(w),
                static_cast<float>(h)};
  if (src.w > 0 && src.h > 0)
    SDL_RenderCopyExF(target, texture, &src, &dst, angle, nullptr, flips(flip_x, flip_y != mirrored));
  return true;
}

}  // namespace

std::array<SDL_FPoint, 4> texture_corners(double x, double y, double w, double h, double tex_w, double tex_h) {
  auto u = [&](double px) { return static_cast<float>(px / tex_w); };
  auto v = [&](double py) { return static_cast<float>(py / tex_h); };
  return {SDL_FPoint{u(x), v(y)}, SDL_FPoint{u(x + w), v(y)}, SDL_FPoint{u(x), v(y + h)},
          SDL_FPoint{u(x + w), v(y + h)}};
}

void draw_quad(SDL_Renderer* target, SDL_Texture* texture, const Matrix& m, const TexturedQuad& quad,
               SDL_Color color) {
  const Rect& r = quad.local;
  for (double x : {r.x, r.x + r.w})
    for (double y : {r.y, r.y + r.h})
      if (!(std::abs(m.a * x + m.c * y + m.tx) < far_off && std::abs(m.b * x + m.d * y + m.ty) < far_off)) return;
  // Copies take their colour from the texture, triangles from their vertices.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (copy_rectangle(target, texture, m, quad) || copy_quarter_turn(target, texture, m, quad)) return;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  int n = pieces_per_side(texture, m, quad);
  if (n == 0) return;
  // Grid points row by row; positions and texture coordinates both vary linearly.
  // Kept between calls: rendering runs on one thread, and most quads need no allocation.
  static thread_local std::vector<SDL_Vertex> vertices;
  static thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  for (int j = 0; j <= n; ++j) {
    double ty = static_cast<double>(j) / n;
    SDL_FPoint left = mix(quad.uv[0], quad.uv[2], ty), right = mix(quad.uv[1], quad.uv[3], ty);
    for (int i = 0; i <= n; ++i) {
      double tx = static_cast<double>(i) / n;
      double x = r.x + r.w * tx, y = r.y + r.h * ty;
      vertices.push_back({{static_cast<float>(m.a * x + m.c * y + m.tx), static_cast<float>(m.b * x + m.d * y + m.ty)},
                          color,
                          mix(left, right, tx)});
    }
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      int tl = j * (n + 1) + i, tr = tl + 1, bl = tl + n + 1, br = bl + 1;
      indices.insert(indices.end(), {tl, tr, bl, tr, br, bl});
    }
  }
  SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace mw::sdl
