#pragma once
// Pixel images as PNG files.
#include <optional>
#include <string>

#include "platform/services/rgba_image.h"

namespace mw {

bool save_png(const RgbaImage& image, const std::string& file, std::string& error);
std::optional<RgbaImage> load_png(const std::string& file, std::string& error);

}  // namespace mw
