/*
 * Fetches a picture over HTTP and turns the response into either pixels or an error text that
 * begins with the address. The budget is read when a response arrives, not when its request
 * starts, so pictures sharing one budget draw on it in order of arrival. The decoder is told the
 * limits beforehand, and its output is measured against them again before the budget is charged. A
 * picture that fails at any stage takes nothing.
 */
#include "platform/services/image_loader.h"

#include <utility>

namespace mw {
namespace {

// Why a decoded picture cannot be used; empty when it can.
std::string unusable(const RgbaImage& image, const DecodeLimits& limits) {
  // The signs are tested first, because a negative side cast to size_t would become a huge number.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return "the decoder gave a malformed image";
  // This fixed ceiling holds even when the caller's max_side is larger.
  if (std::string why = image_size_problem(image.width, image.height); !why.empty()) return why;
  if (image.width > limits.max_side || image.height > limits.max_side)
    return "the decoder gave " + std::to_string(image.width) + " x " + std::to_string(image.height) +
           " pixels, more than the " + std::to_string(limits.max_side) + " asked for on a side";
  return image_bytes_problem(image_bytes({image.width, image.height}), limits);
}

ImageResult decoded(const ImageDecoder& decode, const std::string& address, const ImageLimits& limits,
                    const HttpResult& response) {
  if (!response.ok) return {false, {}, address + ": " + response.error};
  DecodeLimits allowed{limits.max_side};
  // Without a budget, max_bytes keeps its default, the size_t maximum, so the byte check passes.
  if (limits.budget) allowed.max_bytes = limits.budget->left();
  std::string error;
  std::optional<RgbaImage> image = decode(response.body, allowed, error);
  if (!image) return {false, {}, address + ": " + (error.empty() ? "the picture cannot be decoded" : error)};
  if (std::string why = unusable(*image, allowed); !why.empty()) return {false, {}, address + ": " + why};
  // Charged at the size after shrinking: 1024 x 512 takes 2,097,152 bytes.
  if (limits.budget) limits.budget->take(image_bytes({image->width, image->height}));
  return {true, std::move(*image), {}};
}

}  // namespace

std::string image_size_problem(int width, int height) {
  if (width <= max_image_side && height <= max_image_side) return {};
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
         std::to_string(max_image_side) + " on a side";
}

std::size_t image_bytes(ImageSize size) {
  // Negative sides count as 0, and widening before the multiplication avoids int overflow.
  return static_cast<std::size_t>(std::max(0, size.width)) * static_cast<std::size_t>(std::max(0, size.height)) *
         sizeof(std::uint32_t);
}

std::string image_bytes_problem(std::size_t bytes, const DecodeLimits& limits) {
  if (bytes <= limits.max_bytes) return {};
  return "the picture would take " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(limits.max_bytes) + " left for it";
}

void load_image(HttpClient& http, ImageDecoder decode, std::string address, ImageLimits limits,
                std::function<void(ImageResult)> done) {
  // The client gets its own copy, since the callback takes over `address` for its error texts.
  std::string url = address;
  // The client delivers on the main thread, so decoding and `done` run there too, one at a time.
  http.get(std::move(url), [decode = std::move(decode), address = std::move(address), limits = std::move(limits),
                            done = std::move(done)](HttpResult response) {
    done(decoded(decode, address, limits, response));
  });
}

}  // namespace mw
