/*
 * Renders small stages and checks the result at chosen pixels, or by the bounding box of
 * everything drawn. A test puts objects on the fixture's stage, sometimes extending its pack with
 * further atlases or sprites, then renders and probes both sides of the expected edges. Text is
 * judged by its extent and colour, as glyph shapes depend on the installed font, and those tests
 * are skipped without it. The last tests write PNG files instead of rendering to memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/services/log.h"
#include "render_fixture.h"

namespace mw::test {
namespace {

struct PixelCase {
  int x, y;
  std::uint32_t expected;
};

void expect_pixels(const RgbaImage& image, const std::vector<PixelCase>& cases) {
  for (const auto& c : cases)
    EXPECT_TRUE(near_pixel(image.at(c.x, c.y), c.expected))
        << "at " << c.x << "," << c.y << ": " << std::hex << image.at(c.x, c.y) << " instead of " << c.expected;
}

// Blends `color` over the background at `alpha`.
std::uint32_t over_background(std::uint32_t color, double alpha) {
  std::uint32_t out = 0xFF000000;
  for (int shift : {0, 8, 16}) {
    // Each colour channel is mixed by itself and rounded to nearest: red at 0.25 gives 255 * 0.25
    // + 32 * 0.75 = 87.75, so 88. The result is opaque, like the background.
    double c = ((color >> shift) & 0xFF) * alpha + ((background_pixel >> shift) & 0xFF) * (1 - alpha);
    out |= static_cast<std::uint32_t>(c + 0.5) << shift;
  }
  return out;
}

TEST_F(RenderTest, SpriteLandsWhereItsTransformPutsIt) {
  add_sprite("red", 10, 20);
  auto parent = make<Container>();
  parent->set_x(60);
  parent->set_y(30);
  parent->set_scale_x(2);
  parent->set_scale_y(3);
  stage_->add_child(parent);
  auto inner = make<Bitmap>(pack_.sprite("red"));
  // The parent scales the child's offset as well as its size: x starts at 60 + 5 * 2 = 70 and
  // spans 8 * 2 = 16; y starts at 30 and spans 8 * 3 = 24.
  inner->set_x(5);  // stage x 70..86, y 30..54
  parent->add_child(inner);
  expect_pixels(render(), {{10, 20, red},
                           {17, 27, red},
                           {9, 20, background_pixel},
                           {18, 28, background_pixel},
                           {70, 30, red},
                           {85, 53, red},
                           {68, 40, background_pixel},
                           {87, 40, background_pixel},
                           {75, 55, background_pixel}});
}

TEST_F(RenderTest, RotationTurnsAroundTheRegistrationPoint) {
  // 16 x 4 bar turned 90 degrees at (50, 20): it covers x 46..50, y 20..36.
  add_sprite("bar", 50, 20)->set_rotation(90);
  // With y pointing down, a positive angle turns clockwise and takes a point (x, y) of the sprite
  // to (-y, x). The length of the bar therefore runs down from y 20 and its thickness to the left
  // of x 50.
  auto image = render();
  expect_pixels(image, {{48, 22, yellow}, {47, 34, yellow}, {58, 22, background_pixel}, {48, 38, background_pixel},
                        {51, 28, background_pixel}});
}

TEST_F(RenderTest, SpriteStoredTurnedInTheAtlasIsDrawnUpright) {
  // 8 x 4 sprite at scale 4: 32 x 16 pixels from (40, 40); one probe in each quarter.
  auto turned = add_sprite("turned", 40, 40);
  turned->set_scale_x(4);
  turned->set_scale_y(4);
  // Undoing the clockwise storage brings the region's top right to the picture's top left and its
  // bottom right to the top right. A renderer that ignored the flag or turned the wrong way would
  // put other colours at these probes.
  expect_pixels(render(), {{48, 44, turned_top_right},
                           {48, 52, turned_top_left},
                           {64, 44, turned_bottom_right},
                           {64, 52, turned_bottom_left},
                           {73, 48, background_pixel}});
}

TEST_F(RenderTest, QuarterTurnsKeepTheSpriteUnmirrored) {
  // The 32 x 16 picture of the previous test turned about its registration point (40, 40);
  // one probe in each quarter of the picture, named as it shows upright.
  const std::uint32_t top_left = turned_top_right, top_right = turned_bottom_right, bottom_left = turned_top_left,
                      bottom_right = turned_bottom_left;
  struct Case {
    double rotation;
    std::vector<PixelCase> probes;
  };
  // At 90 degrees a picture point (x, y) lands at (40 - y, 40 + x), so the top left quarter's
  // centre (8, 4) shows at (36, 48). At -90 it lands at (40 + y, 40 - x), which is (44, 32). A
  // mirrored picture would swap two of the four colours.
  const std::vector<Case> cases = {
      {90, {{36, 48, top_left}, {36, 64, top_right}, {28, 48, bottom_left}, {28, 64, bottom_right}}},
      {-90, {{44, 32, top_left}, {44, 16, top_right}, {52, 32, bottom_left}, {52, 16, bottom_right}}},
  };
  for (const auto& c : cases) {
    while (stage_->num_children() > 0) stage_->remove_child_at(0);
    auto turned = add_sprite("turned", 40, 40);
    turned->set_scale_x(4);
    turned->set_scale_y(4);
    turned->set_rotation(c.rotation);
    SCOPED_TRACE(c.rotation);
    expect_pixels(render(), c.probes);
  }
}

TEST_F(RenderTest, ExactQuarterTurnDrawsLikeANearbyAngle) {
  // The atlas region of "turned" read as an upright 4 x 8 sprite, scaled to 16 x 32: an exact
  // quarter turn must show the same quarters as a turn a hair past it.
  pack_.sprites["upright"] = SpriteDef{"upright", 0, 24, 0, 4, 8, false};
  // Empties the stage first, so each image holds just the one sprite at the requested angle.
  auto draw_at = [&](double rotation) {
    while (stage_->num_children() > 0) stage_->remove_child_at(0);
    auto s = add_sprite("upright", 60, 40);
    s->set_scale_x(4);
    s->set_scale_y(4);
    s->set_rotation(rotation);
    return render();
  };
  for (double quarter : {90.0, -90.0}) {
    auto exact = draw_at(quarter);
    // A hundredth of a degree moves the far end of a 32 pixel side by less than 0.01 pixel, so the
    // pictures should agree even if the exact angle is drawn by a different method.
    auto near = draw_at(quarter + 0.01);
    SCOPED_TRACE(quarter);
    // Quarter centres of the turned 32 x 16 picture around (60, 40).
    double sign = quarter > 0 ? 1 : -1;
    for (int lx : {4, 12})
      for (int ly : {8, 24}) {
        // (lx, ly) is a quarter's centre in the scaled, unturned sprite. For 90 degrees (4, 8)
        // becomes (60 - 8, 40 + 4) = (52, 44), and for -90 it becomes (68, 36).
        int x = static_cast<int>(60 - sign * ly), y = static_cast<int>(40 + sign * lx);
        EXPECT_TRUE(near_pixel(exact.at(x, y), near.at(x, y), 8)) << x << "," << y;
      }
  }
}

TEST_F(RenderTest, AlphaMultipliesDownTheTree) {
  auto half = make<Container>();
  half->set_alpha(0.5);
  stage_->add_child(half);
  auto quarter = make<Bitmap>(pack_.sprite("red"));
  quarter->set_alpha(0.5);
  half->add_child(quarter);
  auto direct = make<Bitmap>(pack_.sprite("red"));
  direct->set_x(20);
  half->add_child(direct);
  // The first sprite shows at 0.5 * 0.5 = 0.25 and the second, opaque itself, at its parent's 0.5.
  expect_pixels(render(), {{4, 4, over_background(red, 0.25)}, {24, 4, over_background(red, 0.5)}});
}

TEST_F(RenderTest, HiddenAndTransparentObjectsDrawNothing) {
  add_sprite("red", 0, 0)->set_visible(false);
  add_sprite("red", 20, 0)->set_alpha(0);
  auto hidden_parent = make<Container>();
  hidden_parent->set_visible(false);
  stage_->add_child(hidden_parent);
  // This child is visible by its own flag, so only the parent's flag can keep it from being drawn.
  auto child = make<Bitmap>(pack_.sprite("red"));
  child->set_x(40);
  hidden_parent->add_child(child);
  add_sprite("red", 60, 0);  // the one that shows
  expect_pixels(render(), {{4, 4, background_pixel}, {24, 4, background_pixel}, {44, 4, background_pixel},
                           {64, 4, red}});
}

TEST_F(RenderTest, MaskClipsToItsBoxAndIsNotDrawnItself) {
  auto content = add_sprite("red", 4, 4);
  content->set_scale_x(4);
  content->set_scale_y(4);  // 4..36
  auto mask = add_sprite("bar", 0, 0);  // 16 x 4, scaled to 20 x 20
  mask->set_scale_x(20.0 / 16);
  mask->set_scale_y(5);
  content->set_mask(mask);
  // The mask's box is 0..20 on both axes and the content spans 4..36, so red may show in 4..20
  // only. The probe at (2, 2) lies in the mask but outside the content and would be yellow if the
  // mask were drawn; the two last probes lie in the content beyond the mask.
  expect_pixels(render(), {{10, 10, red}, {2, 2, background_pixel}, {24, 24, background_pixel},
                           {10, 24, background_pixel}});
}

TEST_F(RenderTest, MaskWithoutBoundsHidesEverything) {
  auto content = add_sprite("red", 4, 4);
  // An empty container has no box. It must clip everything away and not be treated as if no mask
  // were set.
  content->set_mask(make<Container>());
  expect_pixels(render(), {{6, 6, background_pixel}});
}

TEST_F(RenderTest, GlowShowsTheGlowColourAroundTheObject) {
  auto glowing = add_sprite("red", 40, 40);
  glowing->filters().push_back(GlowFilter{0x00FF00, 1, 8, 8, 2});
  auto image = render();
  expect_pixels(image, {{44, 44, red}, {70, 44, background_pixel}});
  // These points lie just outside the four sides of the sprite, which covers 40..48. Strong green
  // with red near the background's 0x20 means the halo has the glow's colour, not the sprite's.
  for (auto [x, y] : {std::pair{38, 44}, {49, 44}, {44, 38}, {44, 49}}) {
    std::uint32_t p = image.at(x, y);
    EXPECT_GT((p >> 8) & 0xFF, 0x60u) << x << "," << y << ": " << std::hex << p;
    EXPECT_LT((p >> 16) & 0xFF, 0x30u) << x << "," << y << ": " << std::hex << p;
  }
}

TEST_F(RenderTest, LargeSpriteFarInsideALargeAtlasIsDrawnWhole) {
  // Large enough to overflow the integer arithmetic of SDL's software triangles in one piece;
  // the top half red, the bottom half yellow.
  RgbaImage atlas(2048, 2048);
  // The sprite's rows 0 to 254 are red and 255 to 509 yellow.
  for (int y = 1200; y < 1200 + 510; ++y)
    for (int x = 1200; x < 1200 + 765; ++x) atlas.at(x, y) = y < 1200 + 255 ? red : yellow;
  std::string file = (dir_ / "large.png").string(), error;
  ASSERT_TRUE(save_png(atlas, file, error)) << error;
  // The fixture's atlas has index 0, so this one gets index 1, which the backdrop's definition
  // refers to.
  pack_.atlas_files.push_back(file);
  SpriteDef backdrop{"backdrop", 1, 1200, 1200, 765, 510, false};
  stage_->set_size(765, 510);
  struct Placement {
    const char* what;
    double x, y, scale_y, rotation;
    std::uint32_t top, bottom;
  };
  // Each placement moves the registration point so that the sprite again fills the whole 765 x 510
  // stage. Scaled by -1 from y 510, for example, it runs up to 0 with its yellow half on top.
  const Placement cases[] = {
      {"upright", 0, 0, 1, 0, red, yellow},
      {"mirrored upside down", 0, 510, -1, 0, yellow, red},
      {"turned half round", 765, 510, 1, 180, yellow, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = make<Bitmap>(&backdrop);
    b->set_x(c.x);
    b->set_y(c.y);
    b->set_scale_y(c.scale_y);
    b->set_rotation(c.rotation);
    stage_->add_child(b);
    // The probes sit near the corners and within a few rows of the seam at 255, so a missing or
    // shifted piece shows up.
    expect_pixels(render(), {{2, 2, c.top}, {762, 250, c.top}, {2, 260, c.bottom}, {762, 507, c.bottom},
                             {382, 400, c.bottom}});
    // Left on the stage, this sprite would show through any gap in the next one and hide the
    // failure.
    stage_->remove_child(b.get());
  }
}

TEST_F(RenderTest, FaultyContentDrawsNothingAndDoesNotFail) {
  // The faults below may be logged, so logging is silenced for the render alone and switched back
  // on before the checks.
  set_log_quiet(true);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each object is faulty in one way: position, scale, alpha, no sprite, an atlas index beyond the
  // list, and an atlas file that does not exist. render() itself fails the test if any of them
  // makes the whole render fail.
  add_sprite("red", nan, 0);
  add_sprite("red", 0, 0)->set_scale_x(1e300);
  add_sprite("red", 0, 0)->set_alpha(nan);
  stage_->add_child(make<Bitmap>(nullptr));
  SpriteDef elsewhere{"elsewhere", 7, 0, 0, 8, 8, false};  // no such atlas
  stage_->add_child(make<Bitmap>(&elsewhere));
  pack_.atlas_files.push_back((dir_ / "missing.png").string());
  SpriteDef missing{"missing", 1, 0, 0, 8, 8, false};
  auto lost = make<Bitmap>(&missing);
  lost->set_x(100);
  stage_->add_child(lost);
  auto image = render();
  set_log_quiet(false);
  // The first probe is the middle of the sprite with the lost atlas, at 100..108. The sprite
  // scaled by 1e300 would cover it too if it were drawn.
  expect_pixels(image, {{104, 4, background_pixel}, {60, 60, background_pixel}});
}

// Bounding box of the pixels that differ from the background.
struct Ink {
  // The box starts inside out, with minimums above any image size and maximums below zero, so the
  // first differing pixel sets all four sides. x1 stays -1 when nothing was drawn. The sides are
  // inclusive.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool any() const { return x1 >= 0; }
};

// The tolerance of 8 is wider than the usual 2, so very faint edge pixels of the glyphs do not
// count as ink.
Ink ink_of(const RgbaImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (!near_pixel(image.at(x, y), background_pixel, 8)) {
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x);
        ink.y1 = std::max(ink.y1, y);
      }
  return ink;
}

class TextRenderTest : public RenderTest {
 protected:
  // The base goes first because font_file() reads the font list it fills. A skip during set-up
  // keeps the test body from running, while the teardown still removes the folder.
  void SetUp() override {
    RenderTest::SetUp();
    if (!std::filesystem::exists(font_file())) GTEST_SKIP() << "no font at " << font_file();
  }

  // Draws one white text alone and measures it. The box spans x 10..110 and y 10..70, and the
  // stage is emptied afterwards, so results of several calls can be compared.
  Ink ink_of_text(const std::string& text, TextAlign align, double size = 16) {
    TextFieldDef def;
    def.box = {10, 10, 100, 60};
    def.size = size;
    def.color = 0xFFFFFF;
    def.align = align;
    def.text = text;
    stage_->add_child(make<TextField>(def));
    Ink ink = ink_of(render());
    while (stage_->num_children() > 0) stage_->remove_child_at(0);
    return ink;
  }
};

TEST_F(TextRenderTest, TextIsDrawnInsideItsBoxInItsColour) {
  TextFieldDef def;
  def.box = {10, 10, 100, 30};
  def.size = 20;
  def.color = 0x00FF00;
  def.text = "Hello";
  stage_->add_child(make<TextField>(def));
  auto image = render();
  Ink ink = ink_of(image);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.x0, 10);
  EXPECT_GE(ink.y0, 10);
  EXPECT_LE(ink.x1, 110);
  EXPECT_LE(ink.y1, 40);
  int green = 0;
  // Counts only pixels of exactly the text colour. Smoothed glyph edges are mixed with the
  // background and do not match, so this needs fully covered pixels inside the strokes.
  for (std::uint32_t p : image.pixels) green += p == 0xFF00FF00 ? 1 : 0;
  EXPECT_GT(green, 20);
}

TEST_F(TextRenderTest, AlignmentPlacesTheLinesInTheBox) {
  Ink left = ink_of_text("ab", TextAlign::left);
  Ink center = ink_of_text("ab", TextAlign::center);
  Ink right = ink_of_text("ab", TextAlign::right);
  ASSERT_TRUE(left.any() && center.any() && right.any());
  EXPECT_LT(left.x0, 16);                              // box starts at 10
  EXPECT_NEAR((center.x0 + center.x1) / 2.0, 60, 2);  // box centre
  EXPECT_GT(right.x1, 104);                            // box ends at 110
}

TEST_F(TextRenderTest, NewlinesStartNewLinesAndUtf8IsDrawn) {
  Ink one = ink_of_text("Ab", TextAlign::left);
  Ink two = ink_of_text("Ab\nAb", TextAlign::left);
  Ink carriage = ink_of_text("Ab\rAb", TextAlign::left);
  // The bytes are two-byte UTF-8 sequences around a plain "t"; the escapes end there because "t"
  // is not a hexadecimal digit.
  Ink accented = ink_of_text("\xC3\x89t\xC3\xA9", TextAlign::left);  // "Été"
  ASSERT_TRUE(one.any() && two.any() && carriage.any() && accented.any());
  // Two lines measure one line's ink plus the line spacing, so passing twice the ink height means
  // the spacing is larger than the letters are tall. A lone carriage return must break the line
  // just as a newline does.
  EXPECT_GT(two.y1 - two.y0, 2 * (one.y1 - one.y0));
  EXPECT_EQ(carriage.y1, two.y1);
}

TEST_F(TextRenderTest, EmptyTextAndTextOutsideTheBoxDrawNothing) {
  EXPECT_FALSE(ink_of_text("", TextAlign::left).any());
  EXPECT_FALSE(ink_of_text("\n\n", TextAlign::left).any());
  // Sixteen wide letters at size 40 cannot fit in 100 pixels. Some ink must remain, so the text is
  // clipped at the box and not dropped.
  Ink big = ink_of_text("WWWWWWWWWWWWWWWW", TextAlign::left, 40);
  ASSERT_TRUE(big.any());
  EXPECT_LE(big.x1, 110);  // cut off at the box
}

TEST_F(RenderTest, PngFileHoldsTheRenderedStage) {
  add_sprite("red", 10, 20);
  std::string file = (dir_ / "shot.png").string(), error;
  ASSERT_TRUE(render_to_png(*stage_, pack_, file, error, background_rgb)) << error;
  auto read = load_png(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 120);
  EXPECT_EQ(read->height, 80);
  // Compares exactly, without tolerance: PNG is lossless, and the file and the in-memory render
  // must come from the same drawing.
  EXPECT_EQ(read->pixels, render().pixels);
}

TEST_F(RenderTest, UnwritablePngNamesTheFile) {
  // Neither parent folder exists, so the write cannot succeed, and the message must contain the
  // full path.
  std::string file = (dir_ / "no" / "such" / "shot.png").string(), error;
  EXPECT_FALSE(render_to_png(*stage_, pack_, file, error));
  EXPECT_NE(error.find(file), std::string::npos) << error;
}

}  // namespace
}  // namespace mw::test
