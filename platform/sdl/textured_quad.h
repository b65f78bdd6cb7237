#pragma once
// One textured rectangle drawn under an affine transform (inside the SDL backend only):
// copied as a rectangle while it stays axis-aligned, as triangles otherwise.
#include <SDL.h>

#include <array>

#include "platform/pack/asset_pack.h"

namespace mw::sdl {

struct TexturedQuad {
  Rect local;  // in the object's own space
  // Texture coordinates (0..1) of the corners: top-left, top-right, bottom-left, bottom-right.
  std::array<SDL_FPoint, 4> uv;
};

// Texture coordinates of a rectangle (in texels) of a texture of that size.
std::array<SDL_FPoint, 4> texture_corners(double x, double y, double w, double h, double tex_w, double tex_h);

// Draws `quad` mapped by `to_output` (object space to output pixels), the texture modulated by
// `color`. Quads that land out of any sensible range (not finite, far off) are skipped.
void draw_quad(SDL_Renderer* target, SDL_Texture* texture, const Matrix& to_output, const TexturedQuad& quad,
               SDL_Color color);

}  // namespace mw::sdl
