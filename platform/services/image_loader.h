#pragma once
// Pictures fetched from an address: an HTTP GET whose body is decoded into pixels.
// The decoder is a parameter so that the loader itself needs no image library: the SDL
// backend provides the real one (platform/sdl/image_decode.h), tests provide their own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/http.h"
#include "platform/services/rgba_image.h"

namespace mw {

// Larger pictures are refused, so that a hostile file cannot make us allocate without bound.
inline constexpr int max_image_side = 4096;

// Why a picture of that size is refused (naming the size and the limit); empty when it is not.
std::string image_size_problem(int width, int height);

// Turns the bytes of an image file into pixels; nullopt with `error` set when it cannot.
// A decoder that can learn the size before decoding should refuse pictures for which
// image_size_problem() speaks at that point, before it allocates any pixels.
using ImageDecoder = std::function<std::optional<RgbaImage>(std::string_view bytes, std::string& error)>;

struct ImageResult {
  bool ok = false;
  RgbaImage image;    // the picture when ok, empty otherwise
  std::string error;  // why loading failed (naming the address), empty when ok
};

// Fetches `address` with `http` and decodes the body with `decode` (which must be set).
// Ends in exactly one call of `done`, on the main thread and never inside this call. HTTP
// failures, undecodable bytes and pictures larger than max_image_side on a side give ok=false.
void load_image(HttpClient& http, ImageDecoder decode, std::string address, std::function<void(ImageResult)> done);

}  // namespace mw
