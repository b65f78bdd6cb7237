/*
 * Builds and removes what each render test works on: a temporary folder with one atlas PNG, a pack
 * describing its sprites, and an empty stage of the pack's size. Tests add sprites to the stage,
 * then call render() and compare pixels with near_pixel.
 */
#include "render_fixture.h"

#include <unistd.h>

#include <cstdlib>

namespace mw::test {
namespace {

constexpr const char* dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void fill(RgbaImage& image, int x, int y, int w, int h, std::uint32_t color) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) image.at(i, j) = color;
}

}  // namespace

// Compares channel by channel, alpha included; comparing whole values would let a small step in
// red outweigh a large one in blue.
bool near_pixel(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16, 24}) {
    int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

void RenderTest::SetUp() {
  // mkdtemp replaces the six X's in place, so it needs a writable string, and dir_ is taken only
  // afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "mewrance_render_XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  dir_ = tmpl;

  // 32 x 16 atlas: "red" 8x8 at (0,0), "bar" 16x4 at (8,0), "turned" 8 wide and 4 tall,
  // stored a quarter turn clockwise as a 4 x 8 region at (24,0) with four coloured quarters.
  RgbaImage atlas(32, 16);
  fill(atlas, 0, 0, 8, 8, red);
  fill(atlas, 8, 0, 16, 4, yellow);
  fill(atlas, 24, 0, 2, 4, turned_top_left);
  fill(atlas, 26, 0, 2, 4, turned_top_right);
  fill(atlas, 24, 4, 2, 4, turned_bottom_left);
  fill(atlas, 26, 4, 2, 4, turned_bottom_right);
  std::string error;
  std::string atlas_file = (dir_ / "atlas.png").string();
  ASSERT_TRUE(save_png(atlas, atlas_file, error)) << error;

  pack_.dir = dir_.string();
  pack_.stage_width = 120;
  pack_.stage_height = 80;
  pack_.atlas_files = {atlas_file};
  pack_.sprites["red"] = SpriteDef{"red", 0, 0, 0, 8, 8, false};
  pack_.sprites["bar"] = SpriteDef{"bar", 0, 8, 0, 16, 4, false};
  // The size is that of the upright sprite, 8 x 4, although its atlas region is 4 x 8.
  pack_.sprites["turned"] = SpriteDef{"turned", 0, 24, 0, 8, 4, true};
  pack_.fonts = {FontDef{"sans", dejavu_sans}};

  stage_ = make<Stage>();
  stage_->set_size(pack_.stage_width, pack_.stage_height);
}

void RenderTest::TearDown() {
  stage_ = nullptr;
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

Ref<Bitmap> RenderTest::add_sprite(const char* name, double x, double y) {
  auto b = make<Bitmap>(pack_.sprite(name));
  b->set_x(x);
  b->set_y(y);
  stage_->add_child(b);
  return b;
}

// A failed render is reported as a non-fatal failure and yields a 1 x 1 image, so the test goes
// on.
RgbaImage RenderTest::render() {
  std::string error;
  auto image = render_to_image(*stage_, pack_, error, background_rgb);
  EXPECT_TRUE(image) << error;
  return image ? *image : RgbaImage(1, 1);
}

}  // namespace mw::test
