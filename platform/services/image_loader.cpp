#include "platform/services/image_loader.h"

#include <utility>

namespace mw {
namespace {

std::size_t pixel_bytes(const RgbaImage& image) { return image.pixels.size() * sizeof(image.pixels[0]); }

// Why a decoded picture cannot be used; empty when it can.
std::string unusable(const RgbaImage& image, int max_side) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return "the decoder gave a malformed image";
  if (std::string why = image_size_problem(image.width, image.height); !why.empty()) return why;
  if (image.width > max_side || image.height > max_side)
    return "the decoder gave " + std::to_string(image.width) + " x " + std::to_string(image.height) +
           " pixels, more than the " + std::to_string(max_side) + " asked for on a side";
  return {};
}

ImageResult decoded(const ImageDecoder& decode, const std::string& address, const ImageLimits& limits,
                    const HttpResult& response) {
  if (!response.ok) return {false, {}, address + ": " + response.error};
  std::string error;
  std::optional<RgbaImage> image = decode(response.body, limits.max_side, error);
  if (!image) return {false, {}, address + ": " + (error.empty() ? "the picture cannot be decoded" : error)};
  if (std::string why = unusable(*image, limits.max_side); !why.empty()) return {false, {}, address + ": " + why};
  if (limits.budget && !limits.budget->take(*image))
    return {false, {}, address + ": the picture's " + std::to_string(pixel_bytes(*image)) + " bytes do not fit in the " +
                           std::to_string(limits.budget->total()) + " bytes its group of pictures may hold (" +
                           std::to_string(limits.budget->left()) + " left)"};
  return {true, std::move(*image), {}};
}

}  // namespace

std::string image_size_problem(int width, int height) {
  if (width <= max_image_side && height <= max_image_side) return {};
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
         std::to_string(max_image_side) + " on a side";
}

bool ImageBudget::take(const RgbaImage& image) {
  const std::size_t bytes = pixel_bytes(image);
  if (bytes > left_) return false;
  left_ -= bytes;
  return true;
}

void load_image(HttpClient& http, ImageDecoder decode, std::string address, ImageLimits limits,
                std::function<void(ImageResult)> done) {
  std::string url = address;
  // The client delivers on the main thread, so decoding and `done` run there too, one at a time.
  http.get(std::move(url), [decode = std::move(decode), address = std::move(address), limits = std::move(limits),
                            done = std::move(done)](HttpResult response) {
    done(decoded(decode, address, limits, response));
  });
}

}  // namespace mw
