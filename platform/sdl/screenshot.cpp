/*
 * Draws a stage into an in-memory surface at its own size and returns the pixels as an image, or
 * writes them as a PNG by way of that same image.
 */
#include "platform/sdl/screenshot.h"

#include <cmath>

#include "platform/display/stage.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"

namespace mw {
namespace {
constexpr double max_side = 8192;

// The lower bound keeps a side from rounding to 0, and NaN or infinity never reaches the
// conversion to int.
bool usable_side(double v) { return std::isfinite(v) && v >= 1 && v <= max_side; }
}  // namespace

std::optional<RgbaImage> render_to_image(const Stage& stage, const AssetPack& pack, std::string& error,
                                         unsigned background) {
  if (!usable_side(stage.stage_width()) || !usable_side(stage.stage_height())) {
    error = "the stage size cannot be rendered";
    return std::nullopt;
  }
  int w = static_cast<int>(std::lround(stage.stage_width()));
  int h = static_cast<int>(std::lround(stage.stage_height()));
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  // Declared after the surface so that it is destroyed first, as it draws into that surface.
  sdl::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!renderer) {
    error = std::string("no software renderer: ") + SDL_GetError();
    return std::nullopt;
  }
  {
    // The inner block destroys the drawing and its textures while their SDL renderer still exists.
    StageRenderer drawing(renderer.get(), pack);
    drawing.set_background(background);
    drawing.render(stage);
    // SDL may hold draw calls in a batch; the flush carries them out before the pixels are copied.
    SDL_RenderFlush(renderer.get());
  }
  auto image = sdl::copy_pixels(surface.get());
  if (!image) error = std::string("the rendered stage cannot be read: ") + SDL_GetError();
  return image;
}

bool render_to_png(const Stage& stage, const AssetPack& pack, const std::string& file, std::string& error,
                   unsigned background) {
  auto image = render_to_image(stage, pack, error, background);
  if (!image) {
    error = file + ": " + error;
    return false;
  }
  return save_png(*image, file, error);
}

}  // namespace mw
