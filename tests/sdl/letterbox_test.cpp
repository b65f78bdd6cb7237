/*
 * Checks the geometry that fits a stage into a window: the uniform scale with its centring
 * offsets, the way back from window points to stage points, the matrix for drawing, and the first
 * window size. The tests chain these functions, feeding the Letterbox from fit_stage into to_stage
 * and output_matrix.
 */
#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <limits>

namespace mw {
namespace {

struct FitCase {
  const char* what;
  double stage_w, stage_h, out_w, out_h;
  Letterbox expected;
};

TEST(Letterbox, FitsTheStageUniformlyAndCentresIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The smaller of the two ratios is the scale and half the space left over is the offset. For 800
  // x 600 in 400 x 400 that is min(0.5, 0.667) = 0.5; the stage becomes 400 x 300 and leaves 50
  // above and below. Zero or NaN sizes give scale 1 without offsets.
  const FitCase cases[] = {
      {"same size", 765, 510, 765, 510, {1, 0, 0}},
      {"double size", 765, 510, 1530, 1020, {2, 0, 0}},
      {"wider output: bars left and right", 765, 510, 1000, 510, {1, 117.5, 0}},
      {"taller output: bars above and below", 100, 50, 200, 300, {2, 0, 100}},
      {"smaller output", 800, 600, 400, 400, {0.5, 0, 50}},
      {"minimised output", 765, 510, 0, 0, {1, 0, 0}},
      {"empty stage", 0, 510, 800, 600, {1, 0, 0}},
      {"stage size not a number", nan, 510, 800, 600, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    Letterbox box = fit_stage(c.stage_w, c.stage_h, c.out_w, c.out_h);
    EXPECT_DOUBLE_EQ(box.scale, c.expected.scale) << c.what;
    EXPECT_DOUBLE_EQ(box.offset_x, c.expected.offset_x) << c.what;
    EXPECT_DOUBLE_EQ(box.offset_y, c.expected.offset_y) << c.what;
  }
}

struct PointCase {
  double out_x, out_y, stage_x, stage_y;
};

TEST(Letterbox, MapsWindowPointsBackToTheStage) {
  // A 765 x 510 stage in a 1600 x 900 window: scale 900/510, bars left and right.
  Letterbox box = fit_stage(765, 510, 1600, 900);
  // s is about 1.765, so the stage is 1350 wide and each bar is 125.
  const double s = 900.0 / 510.0, left = (1600 - 765 * s) / 2;
  const PointCase cases[] = {
      {left, 0, 0, 0},
      {left + 765 * s, 900, 765, 510},
      {800, 450, 382.5, 255},
      {left - 10 * s, 20 * s, -10, 20},  // in the bar: outside the stage
  };
  for (const auto& c : cases) {
    StagePoint p = to_stage(box, c.out_x, c.out_y);
    EXPECT_NEAR(p.x, c.stage_x, 1e-9) << c.out_x << "," << c.out_y;
    EXPECT_NEAR(p.y, c.stage_y, 1e-9) << c.out_x << "," << c.out_y;
  }
}

TEST(Letterbox, OutputMatrixIsTheInverseOfTheMapping) {
  Letterbox box = fit_stage(765, 510, 1024, 768);
  Matrix m = output_matrix(box);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {765.0, 510.0}, {123.25, 77.5}}) {
    // The matrix takes a stage point to the window and to_stage must bring the same point back.
    StagePoint p = to_stage(box, m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }
}

struct WindowSizeCase {
  const char* what;
  double stage_w, stage_h, usable_w, usable_h;
  int width, height;
};

TEST(Letterbox, WindowOpensAtMostOfTheScreenWithTheStageAspect) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The window takes 80% of the side that limits it: 1050 * 0.8 = 840 high, then 840 * 765 / 510 =
  // 1260 wide. Results are rounded (426.67 becomes 427) and kept within 1 to 8192 for each side
  // separately, so the huge stage loses its aspect.
  const WindowSizeCase cases[] = {
      {"full HD with a panel: the height decides", 765, 510, 1920, 1050, 1260, 840},
      {"portrait tablet: the width decides", 765, 510, 800, 1280, 640, 427},
      {"4K: the stage grows", 765, 510, 3840, 2100, 2520, 1680},
      {"a small screen: the stage shrinks", 765, 510, 640, 480, 512, 341},
      {"no usable area known: the stage size", 765, 510, 0, 0, 765, 510},
      {"usable area not a number: the stage size", 765, 510, nan, 768, 765, 510},
      {"an empty stage: one pixel", 0, 0, 1920, 1080, 1, 1},
      {"a huge stage: capped", 100000, 100, 0, 0, 8192, 100},
  };
  for (const auto& c : cases) {
    WindowSize size = window_size_for(c.stage_w, c.stage_h, c.usable_w, c.usable_h);
    EXPECT_EQ(size.width, c.width) << c.what;
    EXPECT_EQ(size.height, c.height) << c.what;
  }
}

}  // namespace
}  // namespace mw
