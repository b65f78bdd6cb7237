#pragma once
// The stage rendered off-screen at its own size by a software renderer: needs no display, no
// window and no video subsystem, so it works headless.
#include <optional>
#include <string>

#include "platform/pack/asset_pack.h"
#include "platform/sdl/png_io.h"
#include "platform/sdl/renderer.h"

namespace mw {

class Stage;

std::optional<RgbaImage> render_to_image(const Stage& stage, const AssetPack& pack, std::string& error,
                                         unsigned background = default_background);

// Writes the rendered stage as a PNG file; false with a message naming the file on failure.
bool render_to_png(const Stage& stage, const AssetPack& pack, const std::string& file, std::string& error,
                   unsigned background = default_background);

}  // namespace mw
