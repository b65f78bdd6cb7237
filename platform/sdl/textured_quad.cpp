#include "platform/sdl/textured_quad.h"

#include <cmath>

namespace mw::sdl {
namespace {
// Beyond this the rasteriser's fixed-point arithmetic would overflow; nothing there is visible.
constexpr double kFarOff = 1 << 20;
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
  const double xs[4] = {r.x, r.x + r.w, r.x, r.x + r.w};
  const double ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    double px = m.a * xs[i] + m.c * ys[i] + m.tx;
    double py = m.b * xs[i] + m.d * ys[i] + m.ty;
    if (!(std::abs(px) < kFarOff && std::abs(py) < kFarOff)) return;
    vertices[i] = SDL_Vertex{{static_cast<float>(px), static_cast<float>(py)}, color, quad.uv[static_cast<std::size_t>(i)]};
  }
  static constexpr int indices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(target, texture, vertices, 4, indices, 6);
}

}  // namespace mw::sdl
