#include "platform/sdl/image_decode.h"

#include <SDL_image.h>

#include <climits>
#include <fstream>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"
#include "platform/services/image_loader.h"

namespace mw {
namespace {

// What the first bytes of a file say about it.
struct Header {
  const char* type = nullptr;  // SDL_image's name of the format; null when not one we read
  int width = 0, height = 0;   // 0 when the file ends before it says
  bool cut_short = false;      // a part of the file claims more bytes than follow
};

unsigned byte_at(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
int big_endian16(std::string_view b, std::size_t i) { return static_cast<int>(byte_at(b, i) << 8 | byte_at(b, i + 1)); }
long long big_endian32(std::string_view b, std::size_t i) {
  return static_cast<long long>(big_endian16(b, i)) << 16 | big_endian16(b, i + 2);
}
// A picture of at most max_image_side squared pixels is far smaller than this even uncompressed.
constexpr std::size_t max_file_bytes = std::size_t{128} << 20;

int side(long long v) { return static_cast<int>(std::min<long long>(v, INT_MAX)); }

// The size a picture of `width` x `height` is given at within `limits`; nullopt with `error` set
// when it is refused at its own size or at the size it would be shrunk to.
std::optional<ImageSize> fitted_within(int width, int height, const DecodeLimits& limits, std::string& error) {
  if (error = image_size_problem(width, height); !error.empty()) return std::nullopt;
  const ImageSize fitted = fitted_size(width, height, limits.max_side);
  if (error = image_bytes_problem(image_bytes(fitted), limits); !error.empty()) return std::nullopt;
  return fitted;
}

// PNG: the signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
// Every chunk (length, type, data, checksum) must fit in the file: libpng would otherwise read
// on for as long as a damaged length says, gigabytes of nothing.
Header png_header(std::string_view b) {
  Header h{"PNG"};
  if (b.size() >= 24 && b.substr(12, 4) == "IHDR") {
    h.width = side(big_endian32(b, 16));
    h.height = side(big_endian32(b, 20));
  }
  std::size_t i = 8;
  while (i + 8 <= b.size() && b.substr(i + 4, 4) != "IEND") {
    auto rest = static_cast<long long>(b.size() - i - 8);
    long long length = big_endian32(b, i);
    if (length + 4 > rest) {
      h.cut_short = true;
      break;
    }
    i += static_cast<std::size_t>(length) + 12;
  }
  return h;
}

// Markers of JPEG frame headers (SOF0..SOF15 without DHT, JPG and DAC), which hold the size.
bool starts_frame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: segments of marker and length up to the frame header (precision, height, width).
Header jpeg_header(std::string_view b) {
  Header h{"JPG"};
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (byte_at(b, i) != 0xFF) break;
    unsigned marker = byte_at(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      i += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // scan data or the end, and no frame header seen
    auto length = static_cast<std::size_t>(big_endian16(b, i + 2));
    if (starts_frame(marker)) {
      if (length >= 7 && i + 9 <= b.size()) {
        h.height = big_endian16(b, i + 5);
        h.width = big_endian16(b, i + 7);
      }
      break;
    }
    if (length < 2) break;
    i += 2 + length;
  }
  return h;
}

Header read_header(std::string_view b) {
  if (b.starts_with("\x89PNG\r\n\x1A\n")) return png_header(b);
  if (b.starts_with("\xFF\xD8")) return jpeg_header(b);
  return {};
}

}  // namespace

std::optional<RgbaImage> decode_image(std::string_view bytes, const DecodeLimits& limits, std::string& error) {
  Header header = read_header(bytes);
  if (!header.type) {
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  if (header.width <= 0 || header.height <= 0) {
    error = "the picture does not say its size";
    return std::nullopt;
  }
  if (!fitted_within(header.width, header.height, limits, error)) return std::nullopt;
  if (header.cut_short) {
    error = "the picture file is cut short or damaged";
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the picture file is too large";
    return std::nullopt;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  sdl::SurfacePtr decoded(source ? IMG_LoadTyped_RW(source, 1, header.type) : nullptr);
  if (!decoded) {
    error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return std::nullopt;
  }
  // The decoder has the last word on the size; check it before the pixels are converted.
  const std::optional<ImageSize> fitted = fitted_within(decoded->w, decoded->h, limits, error);
  if (!fitted) return std::nullopt;
  auto image = sdl::shrunk_pixels(decoded.get(), *fitted);
  if (!image) error = std::string("the picture cannot be converted: ") + SDL_GetError();
  return image;
}

std::optional<RgbaImage> decode_image_file(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[64 * 1024];
  while (in && bytes.size() <= max_file_bytes && in.read(chunk, sizeof chunk).gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (!in.is_open() || in.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  if (bytes.size() > max_file_bytes) {
    error = path + ": the picture file is too large";
    return std::nullopt;
  }
  auto image = decode_image(bytes, DecodeLimits{}, error);
  if (!image) error = path + ": " + error;
  return image;
}

}  // namespace mw
