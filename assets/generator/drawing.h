#pragma once
// Paints the shapes of a sprite source into an image (4x4 supersampled coverage, "over"
// blending), text through the platform's text rasteriser.
#include "assets/generator/source.h"
#include "platform/sdl/raster.h"

namespace mw::assetgen {

RgbaImage draw_sprite(const SpriteSource& sprite, TextRasterizer& text);

}  // namespace mw::assetgen
