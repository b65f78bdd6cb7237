// The shape vocabulary of the pack generator: which pixels each shape covers.
#include <gtest/gtest.h>

#include "assetgen_test_util.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// A pixel counts as covered only at full alpha, so one that an edge merely cuts through is
// expected as false.
struct Probe {
  int x, y;
  bool covered;
};

struct CoverCase {
  const char* name;
  const char* shapes;
  std::vector<Probe> probes;
};

class ShapeCover : public testing::TestWithParam<CoverCase> {};

TEST_P(ShapeCover, CoversItsPixelsAndNoOthers) {
  RgbaImage img = drawn(GetParam().shapes);
  for (const Probe& p : GetParam().probes)
    EXPECT_EQ(alpha_at(img, p.x, p.y) == 255, p.covered) << "pixel " << p.x << "," << p.y;
}

// Pixel x,y spans x to x + 1 and y to y + 1. The triangle's long edge is x + y = 20, so 8,8 is
// wholly inside (its far corner sums to 18), while 18,1 is cut, its corners summing to 19 and 21.
// The path of width 4 at y 10 fills rows 8 to 11. The bar about the pivot turns clockwise on
// screen: x 10 to 20, y 10 to 14 becomes x 6 to 10, y 10 to 20.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCover,
    testing::Values(
        CoverCase{"triangle", R"([{"poly": [0, 0, 20, 0, 0, 20], "fill": "#FF0000"}])",
                  {{2, 2, true}, {8, 8, true}, {15, 15, false}, {18, 1, false}}},
        // Even-odd: the inner square of a self-overlapping ring stays open.
        CoverCase{"ring_by_even_odd",
                  R"([{"poly": [0, 0, 20, 0, 20, 20, 0, 20, 0, 0, 5, 5, 5, 15, 15, 15, 15, 5, 5, 5], "fill": "#FF0000"}])",
                  {{2, 10, true}, {10, 10, false}, {17, 17, true}}},
        CoverCase{"path_of_width_4", R"([{"path": [2, 10, 18, 10], "width": 4, "fill": "#FF0000"}])",
                  {{10, 8, true}, {10, 11, true}, {10, 13, false}, {10, 6, false}, {0, 10, false}}},
        // A thin bar turned a quarter round about its centre stands upright.
        CoverCase{"rotated_rect", R"([{"rect": [0, 8, 20, 4], "rotation": 90, "fill": "#FF0000"}])",
                  {{9, 1, true}, {10, 18, true}, {1, 9, false}, {18, 10, false}}},
        CoverCase{"rotated_poly_about_a_pivot", R"([{"poly": [10, 10, 20, 10, 20, 14, 10, 14], "rotation": 90, "pivot": [10, 10], "fill": "#FF0000"}])",
                  {{8, 15, true}, {15, 12, false}, {8, 5, false}}},
        // Smoothing pulls the corners in but keeps the middle of each edge.
        CoverCase{"smooth_square", R"([{"poly": [0, 0, 20, 0, 20, 20, 0, 20], "smooth": true, "fill": "#FF0000"}])",
                  {{0, 0, false}, {19, 19, false}, {10, 1, true}, {10, 10, true}}}),
    CaseName());

TEST(ShapeOutline, LiesInsideTheEdgeOfAPolygonAndAlongAPath) {
  RgbaImage poly = drawn(R"([{"poly": [0, 0, 20, 0, 20, 20, 0, 20], "fill": "#FF0000", "line": "#0000FF", "line_width": 3}])");
  EXPECT_EQ(blue_at(poly, 1, 10), 255u);
  EXPECT_EQ(red_at(poly, 10, 10), 255u);
  RgbaImage path = drawn(R"([{"path": [2, 10, 18, 10], "width": 8, "fill": "#FF0000", "line": "#0000FF", "line_width": 2}])");
  // The band runs from y 6 to 14, so row 6 is just within its edge and row 10 lies on the path
  // itself.
  EXPECT_EQ(blue_at(path, 10, 6), 255u);
  EXPECT_EQ(red_at(path, 10, 10), 255u);
}

TEST(ShapeGradient, RunsFromFillToFillToOverTheBox) {
  // With no gradient member the colour runs downwards. A linear ramp sampled at pixel centres is
  // 2.5% along in the first row, which gives a red of about 249, hence the limit of 240 rather
  // than 255.
  RgbaImage down = drawn(R"([{"rect": [0, 0, 20, 20], "fill": "#FF0000", "fill_to": "#0000FF"}])");
  EXPECT_GT(red_at(down, 10, 0), 240u);
  EXPECT_GT(blue_at(down, 10, 19), 240u);
  EXPECT_EQ(red_at(down, 0, 10), red_at(down, 19, 10));
  RgbaImage right = drawn(R"([{"rect": [0, 0, 20, 20], "fill": "#FF0000", "fill_to": "#0000FF", "gradient": "right"}])");
  EXPECT_GT(red_at(right, 0, 10), 240u);
  EXPECT_GT(blue_at(right, 19, 10), 240u);
  RgbaImage radial = drawn(R"([{"ellipse": [0, 0, 20, 20], "fill": "#FF0000", "fill_to": "#0000FF", "gradient": "radial"}])");
  EXPECT_GT(red_at(radial, 10, 10), 220u);
  EXPECT_GT(blue_at(radial, 10, 1), red_at(radial, 10, 1));
}

// The old shapes must keep drawing as before, so packs do not change under their authors.
TEST(ShapeCover, BoxShapesWithoutTheNewMembersAreUnchanged) {
  // The corner arc has its centre at 6,6, and the nearest corner of pixel 0,0 is about 7.1 away,
  // beyond the radius of 6, so the pixel stays fully transparent.
  RgbaImage img = drawn(R"([{"round": [0, 0, 20, 20], "radius": 6, "fill": "#FF0000", "line": "#0000FF", "line_width": 2}])");
  EXPECT_EQ(alpha_at(img, 0, 0), 0u);
  EXPECT_EQ(blue_at(img, 10, 0), 255u);
  EXPECT_EQ(red_at(img, 10, 10), 255u);
}

}  // namespace
}  // namespace mw::test
