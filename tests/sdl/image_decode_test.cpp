// The SDL decoder turns PNG files back into the pixels they were made from, shrunk to the side
// asked for, and refuses anything it cannot read or that declares a size over the limit, before
// decoding it. Surfaces are converted a strip of rows at a time, as a whole conversion would.
#include "platform/sdl/image_decode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface_pixels.h"
#include "platform/services/image_loader.h"
#include "tests/support/png_bytes.h"

namespace mw {
namespace {

using test::png_bytes;

// Encodes small pictures as PNG, hands the bytes to decode_image and checks the pixels or the
// reason for refusing; a last test compares copy_pixels with SDL's own conversion. Pixels are
// 32-bit numbers with alpha on top, then red, green and blue, so 0xFFFF0000 is opaque red. The
// picture below is also the base of the damaged PNGs, whose helpers overwrite or cut its encoded
// bytes.
RgbaImage sample() {
  RgbaImage image(3, 2);
  image.at(0, 0) = 0xFFFF0000;
  image.at(1, 0) = 0xFF00FF00;
  image.at(2, 0) = 0xFF0000FF;
  image.at(0, 1) = 0x80FFFFFF;  // half transparent
  image.at(1, 1) = 0x00000000;  // fully transparent
  image.at(2, 1) = 0xFF123456;
  return image;
}

// Writes the highest byte first: 5000 is 0x1388 and becomes 00 00 13 88. The four bytes starting
// at `at` must already exist, since the index is not checked.
void put_big_endian32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

TEST(ImageDecode, PngBytesGiveBackTheirPixels) {
  RgbaImage original = sample();
  std::string error;
  auto decoded = decode_image(png_bytes(original), DecodeLimits{}, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  // The half transparent white must come back as 0x80FFFFFF: colours are not multiplied by their
  // alpha.
  EXPECT_EQ(decoded->pixels, original.pixels);
}

struct RefusedCase {
  const char* what;
  std::string bytes;
  const char* error_part;
  DecodeLimits limits = {};
};

std::string png_declaring(std::uint32_t w, std::uint32_t h) {
  std::string bytes = png_bytes(sample());
  // Eight bytes of signature, four of chunk length and the letters IHDR put the width at 16 and
  // the height at 20. The chunk's checksum is not updated, so the expected message needs the size
  // to be looked at before the checksum.
  put_big_endian32(bytes, 16, w);
  put_big_endian32(bytes, 20, h);
  return bytes;
}

// The PNG with the bytes of its image data (the IDAT chunk) overwritten.
std::string damaged_pixels(std::string png) {
  std::size_t data = png.find("IDAT");
  EXPECT_NE(data, std::string::npos);
  // Skips the four letters and spoils the eight bytes after them. The chunk's length stays as it
  // was, so the file still looks whole and fails only when its pixels are decoded.
  for (std::size_t i = data + 4; i < data + 12 && i < png.size(); ++i) png[i] = '\x5A';
  return png;
}

// A JPEG start: the image marker, a JFIF segment, and a frame header of that size.
std::string jpeg_declaring(int w, int h) {
  // The text holds zero bytes, so its length is given; without it the string would end at the
  // first one.
  std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // A JPEG frame header gives the height before the width, two bytes each, high byte first: 8000
  // is 0x1F40 and becomes 1F 40. Numbers above 65535 do not fit.
  for (int v : {h, w}) {
    bytes += static_cast<char>(v >> 8);
    bytes += static_cast<char>(v & 0xFF);
  }
  bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return bytes;
}

TEST(ImageDecode, UnreadableOrOversizedBytesAreRefusedWithAReason) {
  const std::string png = png_bytes(sample());
  // The message tells which check refused the bytes. A width of 0xFFFFFFFF is reported as
  // 2147483647, the largest int. A 16 x 16 picture takes 16 * 16 * 4 = 1024 bytes, over the 1000
  // left. The 64 x 64 one shrinks to 16 x 16 and takes exactly the 1024 allowed, so it reaches the
  // decoder and fails there on its missing data.
  const RefusedCase cases[] = {
      {"nothing", "", "not a PNG or JPEG"},
      {"garbage", "this is not a picture at all", "not a PNG or JPEG"},
      {"a format whose size is not checked first", std::string("BM\x3A\x00\x00\x00\x00\x00\x00\x00", 10),
       "not a PNG or JPEG"},
      {"PNG signature alone", png.substr(0, 8), "does not say its size"},
      {"PNG cut short", png.substr(0, png.size() - 20), "cut short or damaged"},
      {"PNG chunk claiming more than follows", png.substr(0, 33) + std::string(png.size() - 33, '\x5A'),
       "cut short or damaged"},
      {"PNG with damaged image data", damaged_pixels(png), "cannot be decoded"},
      {"PNG declaring a huge width", png_declaring(5000, 2), "5000 x 2 pixels"},
      {"PNG declaring a huge height", png_declaring(3, 0x7FFFFFFF), "3 x 2147483647 pixels"},
      {"PNG declaring more than an int holds", png_declaring(0xFFFFFFFF, 2), "2147483647 x 2 pixels"},
      {"JPEG declaring a huge size", jpeg_declaring(8000, 8000), "8000 x 8000 pixels"},
      {"JPEG within the limit but truncated", jpeg_declaring(16, 16), "cannot be decoded"},
      {"JPEG without a frame header", std::string("\xFF\xD8\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 12),
       "does not say its size"},
      // Truncated, so only a refusal before decoding gives this message.
      {"JPEG whose pixels would take more than is left", jpeg_declaring(16, 16),
       "would take 1024 bytes, more than the 1000 left", DecodeLimits{max_image_side, 1000}},
      {"the same shrunk to what is left", jpeg_declaring(64, 64), "cannot be decoded", DecodeLimits{16, 1024}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(decode_image(c.bytes, c.limits, error));
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
  }
}

RgbaImage filled(int w, int h, std::uint32_t (*pixel)(int x, int y)) {
  RgbaImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.at(x, y) = pixel(x, y);
  return image;
}

TEST(ImageDecode, PicturesLargerThanTheSideAskedForAreShrunkToFit) {
  struct Case {
    const char* what;
    RgbaImage picture;
    int max_side;
    int width, height;
    std::uint32_t first_pixel;
  };
  // The longer side comes down to the limit and the other in proportion: 400 x 100 under 100 gives
  // 100 x 25. No side falls below 1, so 40 x 20 ends as 1 x 1. Black and white average to 127.5,
  // stored as 0x80. In the striped picture alpha averages to 0x80 while red stays 0xFF, because
  // transparent pixels add no colour.
  const Case cases[] = {
      {"a picture that fits keeps its size", sample(), 3, 3, 2, 0xFFFF0000},
      {"a wide picture", RgbaImage(400, 100, 0xFF3E8ED0), 100, 100, 25, 0xFF3E8ED0},
      {"a tall picture", RgbaImage(30, 300, 0xFF3E8ED0), 100, 10, 100, 0xFF3E8ED0},
      {"black and white squares average to grey",
       filled(64, 64, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; }), 1, 1, 1, 0xFF808080},
      {"transparent pixels leave no dark fringe",
       filled(64, 64, [](int x, int) { return x % 2 ? 0xFFFF0000u : 0x00000000u; }), 8, 8, 8, 0x80FF0000},
      {"a side of 0 asks for 1", RgbaImage(40, 20, 0xFF102030), 0, 1, 1, 0xFF102030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto decoded = decode_image(png_bytes(c.picture), DecodeLimits{c.max_side}, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, c.width);
    EXPECT_EQ(decoded->height, c.height);
    EXPECT_EQ(decoded->at(0, 0), c.first_pixel);
  }
}

// A surface of each kind the image library hands out, rows enough for several strips: the
// strips give what one conversion of the whole surface gives, palette and colour key included.
TEST(ImageDecode, StripsConvertAsTheWholeSurfaceWould) {
  struct Case {
    const char* what;
    Uint32 format;
    bool colour_key;
    bool translucent_palette = false;
  };
  const Case cases[] = {
      {"8-bit palette", SDL_PIXELFORMAT_INDEX8, false},
      {"8-bit palette with a transparent colour", SDL_PIXELFORMAT_INDEX8, true},
      {"8-bit palette with translucent colours", SDL_PIXELFORMAT_INDEX8, false, true},
      {"1-bit palette", SDL_PIXELFORMAT_INDEX1MSB, false},
      {"24-bit colour", SDL_PIXELFORMAT_RGB24, false},
      {"24-bit colour with a transparent colour", SDL_PIXELFORMAT_RGB24, true},
      {"32-bit colour and alpha", SDL_PIXELFORMAT_ABGR8888, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A width of 37 makes the 1-bit rows end inside a byte and the 24-bit rows 111 bytes long,
    // which SDL pads to 112. As 101 is prime, strips of 2 to 100 rows leave a shorter last one.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 37, 101, SDL_BITSPERPIXEL(c.format), c.format));
    ASSERT_TRUE(surface) << SDL_GetError();
    if (SDL_Palette* palette = surface->format->palette) {
      // Entry 0 becomes (0, 255, 0), the colour the key below picks; no other entry has a green of
      // 255, so the key matches it alone. Translucent alphas run from 100 to 227.
      for (int i = 0; i < palette->ncolors; ++i)
        palette->colors[i] =
            SDL_Color{static_cast<Uint8>(i * 7), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 3),
                      static_cast<Uint8>(c.translucent_palette ? 100 + i / 2 : 255)};
    }
    // Bytes of 0 or 255 at random: few colours, so the transparent one (palette entry 0) is common.
    auto* bytes = static_cast<unsigned char*>(surface->pixels);
    // The product wraps at 32 bits and depends on the index alone, so each run gets the same
    // bytes.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(surface->pitch * surface->h); ++i)
      bytes[i] = (i * 2654435761u >> 13) & 1 ? 255 : 0;
    if (c.colour_key) {
      ASSERT_EQ(SDL_SetColorKey(surface.get(), SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 0)), 0);
    }
    sdl::SurfacePtr whole(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(whole);
    auto stripped = sdl::copy_pixels(surface.get());
    ASSERT_TRUE(stripped) << SDL_GetError();
    ASSERT_EQ(stripped->width, whole->w);
    ASSERT_EQ(stripped->height, whole->h);
    // Differences are counted, so a wrong strip gives one failure and not up to 37 * 101 = 3737.
    int differing = 0;
    for (int y = 0; y < whole->h; ++y)
      for (int x = 0; x < whole->w; ++x) {
        std::uint32_t expected = 0;
        std::memcpy(&expected, static_cast<const unsigned char*>(whole->pixels) + y * whole->pitch + x * 4, 4);
        differing += stripped->at(x, y) != expected;
      }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace mw
