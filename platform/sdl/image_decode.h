#pragma once
// The image decoder of the SDL backend (SDL2_image), for load_image().
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/image_loader.h"
#include "platform/services/rgba_image.h"

namespace mw {

// Reads PNG and JPEG files, the formats whose size can be read from the first bytes: pictures
// larger than max_image_side (platform/image_loader.h) on a side are refused before anything is
// decoded. Other formats, truncated or damaged files give nullopt and a message in `error`.
// A picture larger than `limits.max_side` on a side is shrunk to fit while it is converted, and
// one that would then take more than `limits.max_bytes` is refused from its header, before it is
// decoded. SDL_image decodes a whole picture at once, so for a moment it holds the picture at
// its full size in the file's own pixel format (at most max_image_side squared pixels), but
// nothing at full size outlives the call.
std::optional<RgbaImage> decode_image(std::string_view bytes, const DecodeLimits& limits, std::string& error);

// The same for a picture file of the asset pack; the message in `error` names the file.
std::optional<RgbaImage> decode_image_file(const std::string& path, std::string& error);

}  // namespace mw
