// Pictures loaded at run time are drawn at their own size under their transform, like sprites.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/picture.h"
#include "render_fixture.h"

namespace mw::test {
namespace {

// Pixels are 0xAARRGGBB. Alpha 0x80 over a background channel of 0x20 gives 128 + 32 * 127 / 255,
// about 144, which is the 0x90 below.
constexpr std::uint32_t green = 0xFF00FF00, blue = 0xFF0000FF, half_white = 0x80FFFFFF;
// half_white over the background.
constexpr std::uint32_t half_white_over_background = 0xFF909090;

// 8 x 8 in quarters: red, green / blue, half-transparent white.
std::shared_ptr<const RgbaImage> quarters() {
  auto image = std::make_shared<RgbaImage>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image->at(x, y) = y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : half_white);
  return image;
}

class PictureRenderTest : public RenderTest {
 protected:
  // Puts the picture on top of what the stage already holds and returns it, so that a test can
  // still turn it, add filters or ask for its bounds.
  Ref<Picture> add_picture(std::shared_ptr<const RgbaImage> image, double x, double y, double scale) {
    auto p = make<Picture>(std::move(image));
    p->set_x(x);
    p->set_y(y);
    p->set_scale_x(scale);
    p->set_scale_y(scale);
    stage_->add_child(p);
    return p;
  }
};

struct Probe {
  int x, y;
  std::uint32_t expected;
};

void expect_probes(const RgbaImage& image, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes)
    EXPECT_TRUE(near_pixel(image.at(p.x, p.y), p.expected))
        << "at " << p.x << "," << p.y << ": " << std::hex << image.at(p.x, p.y) << " instead of " << p.expected;
}

TEST_F(PictureRenderTest, PictureFillsItsBoundsWithItsPixels) {
  // Doubled from (10, 10): quarters of 8 x 8 pixels.
  auto picture = add_picture(quarters(), 10, 10, 2);
  auto bounds = picture->stage_bounds();
  ASSERT_TRUE(bounds);
  EXPECT_EQ(*bounds, (Rect{10, 10, 16, 16}));
  // The doubled picture covers 10 up to but not including 26 on both axes, so 9 and 26 are the
  // nearest pixels outside it. The probes at 24 lie in the last source pixel, (24 - 10) / 2 = 7.
  expect_probes(render(), {{11, 11, red},
                           {24, 12, green},
                           {12, 24, blue},
                           {24, 24, half_white_over_background},
                           {9, 14, background_pixel},
                           {26, 22, background_pixel},
                           {14, 26, background_pixel}});
}

TEST_F(PictureRenderTest, SharedAndDistinctImagesAllDraw) {
  // One image serves two pictures and a second image a third, so a renderer that mixes up its
  // textures shows the wrong colours.
  auto shared = quarters();
  auto plain = std::make_shared<RgbaImage>(1, 1, yellow);
  add_picture(shared, 0, 0, 2);
  add_picture(shared, 60, 40, 2)->set_rotation(180);  // turned about (60, 40): covers 44..60, 24..40
  add_picture(plain, 80, 50, 10);
  // For the turned picture a stage point maps back to ((60 - x) / 2, (40 - y) / 2): (57, 26) is
  // source (1.5, 7), in the blue quarter, and (46, 37) is (7, 1.5), in the green one. The yellow
  // pixel scaled by 10 covers 80..90, 50..60.
  expect_probes(render(), {{2, 2, red},
                           {14, 14, half_white_over_background},
                           {46, 26, half_white_over_background},
                           {57, 26, blue},
                           {46, 37, green},
                           {57, 37, red},
                           {85, 55, yellow},
                           {95, 55, background_pixel}});
}

TEST_F(PictureRenderTest, GlowSurroundsThePictureInTheGlowColour) {
  auto glowing = add_picture(std::make_shared<RgbaImage>(1, 1, red), 40, 40, 8);
  glowing->filters().push_back(GlowFilter{0x00FF00, 1, 8, 8, 2});
  auto image = render();
  expect_probes(image, {{44, 44, red}, {70, 44, background_pixel}});
  // The picture covers 40..48, so these points lie just outside each of its four sides. Green must
  // rise well above the background's 0x20 while red stays near it, which shows the glow's own
  // colour and not a smear of the picture.
  for (auto [x, y] : {std::pair{38, 44}, {49, 44}, {44, 38}, {44, 49}}) {
    std::uint32_t p = image.at(x, y);
    EXPECT_GT((p >> 8) & 0xFF, 0x60u) << x << "," << y << ": " << std::hex << p;
    EXPECT_LT((p >> 16) & 0xFF, 0x30u) << x << "," << y << ": " << std::hex << p;
  }
}

TEST_F(PictureRenderTest, PictureWithoutUsablePixelsDrawsNothing) {
  // A null image and an empty one both leave the picture without bounds. They stay on the stage,
  // so the render below must cope with them too.
  EXPECT_FALSE(add_picture(nullptr, 10, 10, 4)->stage_bounds());
  EXPECT_FALSE(add_picture(std::make_shared<RgbaImage>(), 10, 10, 4)->stage_bounds());
  auto malformed = std::make_shared<RgbaImage>();
  // If the size were believed, the picture would cover 10..26 on both axes, and both probes lie in
  // that square.
  malformed->width = malformed->height = 4;  // no pixels behind the size
  add_picture(malformed, 10, 10, 4);
  expect_probes(render(), {{11, 11, background_pixel}, {20, 20, background_pixel}});
}

}  // namespace
}  // namespace mw::test
