/*
 * Walks a stage's display tree each frame and turns its leaves into textured quads for an SDL
 * renderer. A frame fits the stage to the output, collects the objects that serve as masks, then
 * descends with matrix, alpha and tint passed down as arguments. The clip rectangle is shared
 * state instead: it narrows around a masked object and is put back afterwards. Glow copies run the
 * same descent with a flat tint before the object itself is drawn. The text and picture caches are
 * told when the frame ends.
 */
#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "platform/display/bitmap.h"
#include "platform/display/picture.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/sdl/atlas_cache.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/textured_quad.h"

namespace mw {
namespace {

// Space between a text field's box and its text, as authored text fields have.
constexpr double text_gutter = 2;
// Larger text is rendered at this size and scaled up.
constexpr int max_text_pixels = 512;
// Glow copies: directions per ring, the per-copy share of the glow's strength, largest radius.
constexpr int glow_directions = 8;
constexpr double glow_strength_share = 4;
constexpr double max_glow_radius = 64;

double unit(double v) { return v > 0 ? std::min(v, 1.0) : 0; }  // NaN gives 0

Uint8 channel(unsigned rgb, int shift) { return static_cast<Uint8>((rgb >> shift) & 0xFF); }

SDL_Color color_of(unsigned rgb, double alpha) {
  return {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), static_cast<Uint8>(std::lround(unit(alpha) * 255))};
}

// The clamp keeps the conversion to int defined for huge and infinite values, and the difference
// of two results stays within 2e7, so widths computed from them cannot overflow.
int pixel(double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e7, 1e7)); }

// The smallest pixel rectangle that covers `r`; empty for rectangles that are not finite.
SDL_Rect covering_pixels(const Rect& r) {
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return {};
  // Near edges round down and far edges up: x 10.4 with width 5.2 reaches 15.6, which gives x 10
  // and width 6.
  int x0 = pixel(std::floor(r.x)), y0 = pixel(std::floor(r.y));
  return {x0, y0, pixel(std::ceil(r.x + r.w)) - x0, pixel(std::ceil(r.y + r.h)) - y0};
}

// How leaves are coloured: as authored, or as a flat silhouette for a glow copy.
struct Tint {
  bool on = false;
  unsigned rgb = 0;
  double alpha = 1;
  double dx = 0, dy = 0;  // output pixels
};

// The colour modulation of a leaf whose own colour is `rgb`.
SDL_Color leaf_color(unsigned rgb, double alpha, const Tint& tint) {
  // A silhouette replaces the leaf's colour but keeps its alpha: a leaf at 0.5 in a copy of 0.25
  // is drawn at 0.125, which color_of rounds to 32 of 255.
  return tint.on ? color_of(tint.rgb, alpha * tint.alpha) : color_of(rgb, alpha);
}

// Added to the finished translation, so the offset stays in output pixels however the object is
// scaled or turned.
Matrix shifted(Matrix m, const Tint& tint) {
  m.tx += tint.dx;
  m.ty += tint.dy;
  return m;
}

// The share of the free width that goes left of the text: a text 40 wide with room for 100 starts
// at 0, 30 or 60.
double align_share(TextAlign a) {
  switch (a) {
    case TextAlign::center: return 0.5;
    case TextAlign::right: return 1;
    case TextAlign::left: break;
  }
  return 0;
}

}  // namespace

struct StageRenderer::Impl {
  Impl(SDL_Renderer* t, const AssetPack& pack)
      : target(t), atlases(t, pack.atlas_files), texts(t, pack.fonts), pictures(t) {}

  void render(const Stage& stage);
  void collect_masks(const DisplayObject& o);
  void draw_object(const DisplayObject& o, const Matrix& parent, double parent_alpha, const Tint& tint);
  void draw_glow(const DisplayObject& o, const Matrix& m, double alpha, const GlowFilter& glow);
  void draw_tree(const DisplayObject& o, const Matrix& m, double alpha, const Tint& tint);
  void draw_bitmap(const Bitmap& b, const Matrix& m, double alpha, const Tint& tint);
  void draw_picture(const Picture& p, const Matrix& m, double alpha, const Tint& tint);
  void draw_text(const TextField& t, const Matrix& m, double alpha, const Tint& tint);

  // Narrows the renderer's clip to the stage box of a mask for as long as it lives.
  class MaskClip {
   public:
    // A null mask leaves the clip alone. A mask without stage bounds, or one whose box misses the
    // current clip, makes empty() true and the caller draws nothing. Nested masks intersect, since
    // each starts from the clip left by the one around it.
    MaskClip(Impl& r, const DisplayObject* mask) : r_(r), saved_(r.clip) {
      if (!mask) return;
      active_ = true;
      auto bounds = mask->stage_bounds();
      SDL_Rect box{};
      if (bounds) {
        const Letterbox& v = r.view;
        box = covering_pixels({bounds->x * v.scale + v.offset_x, bounds->y * v.scale + v.offset_y,
                               bounds->w * v.scale, bounds->h * v.scale});
      }
      // SDL_IntersectRect may write to r.clip even when nothing overlaps, so the destructor
      // restores the saved rectangle in the empty case too.
      empty_ = !bounds || !SDL_IntersectRect(&saved_, &box, &r.clip);
      if (!empty_) SDL_RenderSetClipRect(r.target, &r.clip);
    }
    ~MaskClip() {
      if (!active_) return;
      r_.clip = saved_;
      SDL_RenderSetClipRect(r_.target, &saved_);
    }
    MaskClip(const MaskClip&) = delete;
    MaskClip& operator=(const MaskClip&) = delete;
    bool empty() const { return empty_; }

   private:
    Impl& r_;
    SDL_Rect saved_;
    bool active_ = false;
    bool empty_ = false;
  };

  SDL_Renderer* target;
  sdl::AtlasCache atlases;
  sdl::TextCache texts;
  sdl::PictureCache pictures;
  unsigned background = default_background;
  // Set at the start of render(); MaskClip and draw_glow rely on it to convert stage units to
  // output pixels.
  Letterbox view;
  // The clip in force, in output pixels; it must stay in step with the one set in SDL while
  // objects are being drawn.
  SDL_Rect clip{};
  std::unordered_set<const DisplayObject*> masks;
};

void StageRenderer::Impl::render(const Stage& stage) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target, &w, &h);
  view = fit_stage(stage.stage_width(), stage.stage_height(), w, h);
  SDL_RenderSetClipRect(target, nullptr);
  SDL_SetRenderDrawColor(target, channel(background, 16), channel(background, 8), channel(background, 0), 255);
  SDL_RenderClear(target);
  SDL_Rect output{0, 0, w, h};
  // The tree is clipped to the stage's own box, so objects that reach past its edge do not show in
  // the letterbox bars.
  SDL_Rect area = covering_pixels(
      {view.offset_x, view.offset_y, stage.stage_width() * view.scale, stage.stage_height() * view.scale});
  if (SDL_IntersectRect(&output, &area, &clip)) {
    SDL_RenderSetClipRect(target, &clip);
    masks.clear();
    // Gathered before anything is drawn, because a mask may come earlier in the tree than the
    // object that uses it.
    collect_masks(stage);
    draw_object(stage, output_matrix(view), 1, Tint{});
    SDL_RenderSetClipRect(target, nullptr);
  }
  // Runs even when nothing was drawn, so the text cache keeps counting frames.
  texts.end_frame();
  pictures.end_frame();
}

// Visits invisible objects as well, so a mask stays undrawn even while the object it belongs to is
// hidden.
void StageRenderer::Impl::collect_masks(const DisplayObject& o) {
  if (o.mask()) masks.insert(o.mask().get());
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (const auto& child : c->children()) collect_masks(*child);
}

void StageRenderer::Impl::draw_object(const DisplayObject& o, const Matrix& parent, double parent_alpha,
                                      const Tint& tint) {
  if (!o.visible() || masks.contains(&o)) return;
  double alpha = parent_alpha * unit(o.alpha());
  if (!(alpha > 0)) return;
  Matrix m = parent * o.local_matrix();
  // Lives until the function returns, so the glow copies and the object share one clip, and each
  // way out restores it.
  MaskClip mask(*this, o.mask().get());
  if (mask.empty()) return;
  // Filters are skipped inside a silhouette; a glowing child of a glowing parent would otherwise
  // be drawn 16 times for each of the parent's 16 copies.
  if (!tint.on)
    for (const GlowFilter& glow : o.filters()) draw_glow(o, m, alpha, glow);
  draw_tree(o, m, alpha, tint);
}

void StageRenderer::Impl::draw_glow(const DisplayObject& o, const Matrix& m, double alpha, const GlowFilter& glow) {
  // Strength 2 with alpha 0.5 gives each copy 0.5 * 0.5 = 0.25; from strength 4 upward only the
  // glow's alpha counts.
  double copy_alpha = unit(glow.alpha) * unit(glow.strength / glow_strength_share);
  if (!(copy_alpha > 0)) return;
  // The radius is capped in stage units and then scaled: a blur of 20 at view scale 1.5 puts the
  // outer ring at 15 output pixels and the inner one at 7.5.
  double rx = std::clamp(glow.blur_x / 2, 0.0, max_glow_radius) * view.scale;
  double ry = std::clamp(glow.blur_y / 2, 0.0, max_glow_radius) * view.scale;
  // std::clamp lets NaN through; it becomes no offset.
  if (!std::isfinite(rx)) rx = 0;
  if (!std::isfinite(ry)) ry = 0;
  for (double ring : {1.0, 0.5}) {
    for (int k = 0; k < glow_directions; ++k) {
      double angle = 2 * std::numbers::pi * k / glow_directions;
      Tint copy{true, glow.color & 0xFFFFFFu, copy_alpha, rx * ring * std::cos(angle), ry * ring * std::sin(angle)};
      // Calls draw_tree, as m and alpha already include the object's own; draw_object would apply
      // them a second time.
      draw_tree(o, m, alpha, copy);
    }
  }
}

// The object's own content is drawn before its children, which therefore lie on top of it, later
// children over earlier ones.
void StageRenderer::Impl::draw_tree(const DisplayObject& o, const Matrix& m, double alpha, const Tint& tint) {
  if (auto* b = dynamic_cast<const Bitmap*>(&o)) draw_bitmap(*b, m, alpha, tint);
  if (auto* p = dynamic_cast<const Picture*>(&o)) draw_picture(*p, m, alpha, tint);
  if (auto* t = dynamic_cast<const TextField*>(&o)) draw_text(*t, m, alpha, tint);
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (const auto& child : c->children()) draw_object(*child, m, alpha, tint);
}

void StageRenderer::Impl::draw_bitmap(const Bitmap& b, const Matrix& m, double alpha, const Tint& tint) {
  const SpriteDef* s = b.sprite();
  if (!s || s->w <= 0 || s->h <= 0) return;
  sdl::TextureView atlas = atlases.get(s->atlas, tint.on);
  if (!atlas.texture) return;
  sdl::TexturedQuad quad{{0, 0, static_cast<double>(s->w), static_cast<double>(s->h)}, {}};
  if (!s->rotated) {
    quad.uv = sdl::texture_corners(s->x, s->y, s->w, s->h, atlas.width, atlas.height);
  } else {
    // Stored turned a quarter clockwise: the sprite's top edge runs down the region's right side.
    auto c = sdl::texture_corners(s->x, s->y, s->h, s->w, atlas.width, atlas.height);
    // Corners run top-left, top-right, bottom-left, bottom-right, and c holds those of the stored
    // region, with w and h swapped. The sprite's top-left is the region's top-right, c[1], and its
    // top-right is the region's bottom-right, c[3].
    quad.uv = {c[1], c[3], c[0], c[2]};
  }
  // White modulation leaves the atlas colours as they are, so without a tint only alpha has an
  // effect.
  sdl::draw_quad(target, atlas.texture, shifted(m, tint), quad, leaf_color(0xFFFFFF, alpha, tint));
}

void StageRenderer::Impl::draw_picture(const Picture& p, const Matrix& m, double alpha, const Tint& tint) {
  SDL_Texture* texture = pictures.get(p.image(), tint.on);
  if (!texture) return;
  double w = p.image()->width, h = p.image()->height;
  sdl::TexturedQuad quad{{0, 0, w, h}, sdl::texture_corners(0, 0, w, h, w, h)};
  sdl::draw_quad(target, texture, shifted(m, tint), quad, leaf_color(0xFFFFFF, alpha, tint));
}

void StageRenderer::Impl::draw_text(const TextField& t, const Matrix& m, double alpha, const Tint& tint) {
  const TextFieldDef& def = t.format();
  if (t.text().empty() || !(def.size > 0)) return;
  // The length of the y axis after the transform: size 12 under a vertical scale of 2 gives 24,
  // and turning the text does not change it.
  double wanted = def.size * std::hypot(m.c, m.d);  // the text's height in output pixels
  if (!(wanted >= 1)) return;
  // Whole pixel sizes let nearly equal scales share one cached texture.
  int pixels = static_cast<int>(std::lround(std::min(wanted, static_cast<double>(max_text_pixels))));
  sdl::TextureView text = texts.get(t.text(), def.font, pixels, def.align);
  if (!text.texture) return;
  // Texture pixels per unit of the field's space: 24 pixels for size 12 gives 2, so a texture 100
  // wide covers 50 units. Dividing by the rounded, capped size keeps the layout at the authored
  // size.
  double per_unit = pixels / def.size;
  double w = text.width / per_unit, h = text.height / per_unit;
  const Rect& box = def.box;
  double inner_w = std::max(0.0, box.w - 2 * text_gutter);
  // The free width is negative for text wider than the box; centred text then overhangs on both
  // sides and right-aligned text on the left, until the cut below.
  double x0 = box.x + text_gutter + (inner_w - w) * align_share(def.align);
  double y0 = box.y + text_gutter;
  // Text that runs past the box is cut off at its edges.
  double cx0 = std::max(x0, box.x), cx1 = std::min(x0 + w, box.x + box.w);
  double cy0 = std::max(y0, box.y), cy1 = std::min(y0 + h, box.y + box.h);
  if (!(cx1 > cx0 && cy1 > cy0)) return;
  // The visible part is measured from the text's own origin: text 120 wide starting at 2 in a box
  // from 0 to 100 shows its first 98 units.
  sdl::TexturedQuad quad{{cx0, cy0, cx1 - cx0, cy1 - cy0},
                         sdl::texture_corners(cx0 - x0, cy0 - y0, cx1 - cx0, cy1 - cy0, w, h)};
  sdl::draw_quad(target, text.texture, shifted(m, tint), quad, leaf_color(def.color, alpha, tint));
}

StageRenderer::StageRenderer(SDL_Renderer* target, const AssetPack& pack)
    : impl_(std::make_unique<Impl>(target, pack)) {}
StageRenderer::~StageRenderer() = default;

void StageRenderer::set_background(unsigned rgb) { impl_->background = rgb; }
void StageRenderer::render(const Stage& stage) { impl_->render(stage); }

}  // namespace mw
