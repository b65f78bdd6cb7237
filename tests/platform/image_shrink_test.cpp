// Shrinking a picture row by row: the size it is shrunk to, and each target pixel the average of
// the source pixels that fall on it.
#include "platform/services/image_shrink.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw {
namespace {

TEST(FittedSize, TheLongerSideBecomesTheLimitAndTheAspectStays) {
  struct Case {
    int width, height, max_side;
    ImageSize fitted;
  };
  // The shorter side is scaled but stays at 1 or more: 3 x 2 in 2 gives 2 * 2 / 3 = 1.33, so 1,
  // and 4096 x 1 in 100 stays 1 high. A limit of 0 or less gives 1 x 1, and 20 x 10 in 100 is not
  // enlarged. In the last case width times limit does not fit a 32-bit int.
  const Case cases[] = {
      {4096, 4096, 100, {100, 100}}, {4096, 2048, 100, {100, 50}}, {2048, 4096, 100, {50, 100}},
      {100, 100, 100, {100, 100}},   {20, 10, 100, {20, 10}},      {4096, 1, 100, {100, 1}},
      {3, 2, 2, {2, 1}},             {5, 3, 0, {1, 1}},            {7, 5, -4, {1, 1}},
      {2147483647, 3, 2048, {2048, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitted_size(c.width, c.height, c.max_side), c.fitted)
        << c.width << " x " << c.height << " in " << c.max_side;
}

// Hands the rows over from the top and takes the picture after the last one. The cast makes the
// row offset a std::size_t product, so it is not computed in int.
RgbaImage shrink(const RgbaImage& source, ImageSize target) {
  RowShrinker shrinker({source.width, source.height}, target);
  for (int y = 0; y < source.height; ++y) shrinker.add_row(&source.pixels[static_cast<std::size_t>(y) * source.width]);
  return shrinker.take();
}

TEST(RowShrinker, EachPixelIsTheAverageOfTheSourcePixelsOnIt) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint32_t> source;
    ImageSize target;
    std::vector<std::uint32_t> shrunk;
  };
  // Halves round up, so 127.5 becomes 0x80. For the colours weighed by alpha, 0x40 and 0xC0
  // average to 0x80; red is 255 * 64 / 256 = 63.75, so 0x40, and blue is 255 * 192 / 256 = 191.25,
  // so 0xBF.
  const Case cases[] = {
      {"the same size keeps every pixel, transparent colours too", 2, 1, {0x00FFFFFF, 0x80102030}, {2, 1},
       {0x00FFFFFF, 0x80102030}},
      {"two opaque pixels", 2, 1, {0xFF000000, 0xFFFFFFFF}, {1, 1}, {0xFF808080}},
      {"a transparent pixel takes nothing from the colour", 2, 1, {0xFFFF0000, 0x000000FF}, {1, 1}, {0x80FF0000}},
      {"colours weighed by their alpha", 2, 1, {0x40FF0000, 0xC00000FF}, {1, 1}, {0x804000BF}},
      {"wholly transparent pixels keep their plain colour", 2, 1, {0x00FF0000, 0x000000FF}, {1, 1}, {0x00800080}},
      {"three columns onto two: two then one", 3, 1, {0xFF000000, 0xFF646464, 0xFFC8C8C8}, {2, 1},
       {0xFF323232, 0xFFC8C8C8}},
      {"rows average too", 1, 4, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}, {1, 2}, {0xFF000000, 0xFFFFFFFF}},
      {"a target larger than the source is cut to it", 2, 1, {0xFF000000, 0xFFFFFFFF}, {5, 3},
       {0xFF000000, 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RgbaImage source(c.width, c.height);
    source.pixels = c.source;
    const RgbaImage shrunk = shrink(source, c.target);
    EXPECT_EQ(shrunk.pixels, c.shrunk);
  }
}

TEST(RowShrinker, RowsPastTheLastAreIgnored) {
  RowShrinker shrinker({1, 1}, {1, 1});
  const std::uint32_t first = 0xFF102030, extra = 0xFFFFFFFF;
  shrinker.add_row(&first);
  // The one expected row is already in, so this white one must leave the result as it is.
  shrinker.add_row(&extra);
  EXPECT_EQ(shrinker.take().pixels, std::vector<std::uint32_t>{first});
}

}  // namespace
}  // namespace mw
