#pragma once
// Draws the display list of a stage into an SDL renderer, scaled uniformly to fit the
// renderer's output (letterbox bars in the background colour).
//
// What is drawn: atlas sprites (Bitmap leaves) and pictures loaded at run time (Picture
// leaves) under the full affine transform of their chain of parents, and text fields in the
// pack's fonts; other objects only carry children.
// Alpha multiplies down the tree; invisible objects and objects serving as masks are not
// drawn. Masks clip by their stage bounding box, so they are exact for rectangular masks
// and cover the whole box of any other shape. A glow filter draws the object's silhouette
// in the glow colour at offsets around it (eight directions, at half the blur size and at a
// quarter of it), under the object itself. Text is rendered at the size it has in the
// output, so it stays sharp at any window size; lines break at newlines, sit in the field's
// box with a 2-pixel gutter, aligned left, centred or right, and are cut off at the box.
#include <memory>

#include "platform/pack/asset_pack.h"

struct SDL_Renderer;

namespace mw {

class Stage;

// A neutral dark blue-grey.
inline constexpr unsigned default_background = 0x2E3440;

class StageRenderer {
 public:
  // Textures are made for `target`, which must outlive the renderer, as must the pack.
  StageRenderer(SDL_Renderer* target, const AssetPack& pack);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  void set_background(unsigned rgb);
  // Clears the whole output and draws the stage; the caller presents.
  void render(const Stage& stage);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mw
