/*
 * Fetches a picture and turns the answer into one ImageResult. The response passes through HTTP
 * status, decoding and size checks in that order, and the first failure ends the chain with a
 * message that starts with the address.
 */
#include "platform/services/image_loader.h"

#include <utility>

namespace mw {
namespace {

// Why a decoded picture cannot be used; empty when it can.
std::string unusable(const RgbaImage& image) {
  // The signs are checked first, since a negative side would wrap to a huge size_t in the product.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return "the decoder gave a malformed image";
  return image_size_problem(image.width, image.height);
}

ImageResult decoded(const ImageDecoder& decode, const std::string& address, const HttpResult& response) {
  if (!response.ok) return {false, {}, address + ": " + response.error};
  std::string error;
  std::optional<RgbaImage> image = decode(response.body, error);
  if (!image) return {false, {}, address + ": " + (error.empty() ? "the picture cannot be decoded" : error)};
  if (std::string why = unusable(*image); !why.empty()) return {false, {}, address + ": " + why};
  return {true, std::move(*image), {}};
}

}  // namespace

std::string image_size_problem(int width, int height) {
  // The limit itself is allowed: 4096 x 4096 passes, 4097 x 1 does not.
  if (width <= max_image_side && height <= max_image_side) return {};
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
         std::to_string(max_image_side) + " on a side";
}

void load_image(HttpClient& http, ImageDecoder decode, std::string address, std::function<void(ImageResult)> done) {
  // A copy, because address itself moves into the callback for use in error messages.
  std::string url = address;
  // The client delivers on the main thread, so decoding and `done` run there too.
  http.get(std::move(url), [decode = std::move(decode), address = std::move(address),
                            done = std::move(done)](HttpResult response) {
    done(decoded(decode, address, response));
  });
}

}  // namespace mw
