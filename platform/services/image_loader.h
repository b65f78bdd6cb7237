#pragma once
// Pictures fetched from an address: an HTTP GET whose body is decoded into pixels.
// The decoder is a parameter so that the loader itself needs no image library: the SDL
// backend provides the real one (platform/sdl/image_decode.h), tests provide their own.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/http.h"
#include "platform/services/image_shrink.h"
#include "platform/services/rgba_image.h"

namespace mw {

// Larger pictures are refused, so that a hostile file cannot make us allocate without bound.
inline constexpr int max_image_side = 4096;

// Why a picture of that size is refused (naming the size and the limit); empty when it is not.
std::string image_size_problem(int width, int height);

// The bytes of pixels a picture of that size holds.
std::size_t image_bytes(ImageSize size);

// What a decoder may give: at most `max_side` a side (a larger picture is shrunk to fit, keeping
// its aspect; one that fits keeps its size), and then at most `max_bytes` bytes of pixels.
struct DecodeLimits {
  int max_side = max_image_side;
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
};

// Why a picture of `bytes` bytes of pixels is refused by `limits`; empty when it is not.
std::string image_bytes_problem(std::size_t bytes, const DecodeLimits& limits);

// Turns the bytes of an image file into pixels within `limits`; nullopt with `error` set when it
// cannot. A decoder that can learn the size before decoding should refuse pictures for which
// image_size_problem() or image_bytes_problem() (of the size it will give) speaks at that point,
// before it allocates any pixels, and should shrink while it reads, so that no copy of the
// picture at its full size outlives the decoding.
using ImageDecoder =
    std::function<std::optional<RgbaImage>(std::string_view bytes, const DecodeLimits& limits, std::string& error)>;

// The memory a group of pictures may hold together, in bytes of pixels. What a picture takes
// is not given back: the pictures of a group live as long as the group.
class ImageBudget {
 public:
  explicit ImageBudget(std::size_t bytes) : left_(bytes) {}
  std::size_t left() const { return left_; }
  // Takes `bytes` (all that is left when they are more).
  void take(std::size_t bytes) { left_ -= std::min(bytes, left_); }

 private:
  std::size_t left_;
};

struct ImageLimits {
  int max_side = max_image_side;        // the decoded picture is shrunk to fit this square
  std::shared_ptr<ImageBudget> budget;  // shared with the other pictures of its group; none: no budget
};

struct ImageResult {
  bool ok = false;
  RgbaImage image;    // the picture when ok, empty otherwise
  std::string error;  // why loading failed (naming the address), empty when ok
};

// Fetches `address` with `http` and decodes the body with `decode` (which must be set).
// Ends in exactly one call of `done`, on the main thread and never inside this call. HTTP
// failures, undecodable bytes, pictures larger than max_image_side on a side, a decoder that
// gives more than `limits.max_side` on a side and a picture the budget has no room for give
// ok=false; the decoder is told what the budget has left, so that it can refuse a picture
// before decoding it. Pictures are decoded one at a time, on the main thread.
void load_image(HttpClient& http, ImageDecoder decode, std::string address, ImageLimits limits,
                std::function<void(ImageResult)> done);

}  // namespace mw
