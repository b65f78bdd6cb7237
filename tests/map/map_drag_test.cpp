// Dragging the map: it follows the pointer within its bounds, and every release saves where it
// rests, cut to whole pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "map_fixture.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

// x and y are compared exactly, fraction included, while saved_x and saved_y hold the same
// position cut towards zero.
struct DragCase {
  double dx, dy;
  double x, y;              // where the map rests
  double saved_x, saved_y;  // what the save holds
};

class MapDragTest : public MapTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MapDragTest, MapFollowsThePointerWithinItsBoundsAndTheReleaseSavesIt) {
  const DragCase& c = GetParam();
  finished_tutorial_save();  // the map rests at (-18, 2)
  open_map();
  drag(c.dx, c.dy);
  EXPECT_EQ(maps_cl()->x(), c.x);
  EXPECT_EQ(maps_cl()->y(), c.y);
  EXPECT_EQ(save().get(map_pos_x_key), c.saved_x);
  EXPECT_EQ(save().get(map_pos_y_key), c.saved_y);
}

// From the rest at (-18, 2) the cases push past one bound at a time: x stops at 190 and -1151, y
// at 180 and -734. The last one ends at (-7.25, -1.25) and is saved as (-7, -1), which tells
// cutting towards zero from rounding down to (-8, -2).
INSTANTIATE_TEST_SUITE_P(Drags, MapDragTest,
                         ::testing::Values(DragCase{100, 50, 82, 52, 82, 52}, DragCase{500, 0, 190, 2, 190, 2},
                                           DragCase{-2000, 0, -1151, 2, -1151, 2}, DragCase{0, 500, -18, 180, -18, 180},
                                           DragCase{0, -1000, -18, -734, -18, -734},
                                           DragCase{10.75, -3.25, -7.25, -1.25, -7, -1}));

TEST_F(MapTest, MapOpensWhereTheSaveLeftIt) {
  finished_tutorial_save();
  save().set(map_pos_x_key, -300);
  save().set(map_pos_y_key, -200);
  open_map();
  EXPECT_EQ(maps_cl()->x(), -300);
  EXPECT_EQ(maps_cl()->y(), -200);
}

// A damaged save never puts the map outside its bounds or at a position that is not a number.
struct SavedPositionCase {
  std::optional<double> saved_x, saved_y;  // nullopt: the key is absent
  double x, y;                              // where the map opens
};

class SavedPositionTest : public MapTest, public ::testing::WithParamInterface<SavedPositionCase> {};

TEST_P(SavedPositionTest, MapOpensWithinItsBoundsWhateverTheSaveHolds) {
  const SavedPositionCase& c = GetParam();
  finished_tutorial_save();
  // Each axis is set or removed on its own. The removal makes sure the key is absent, whatever the
  // starting save put there.
  for (const auto& [key, value] : {std::pair{map_pos_x_key, c.saved_x}, std::pair{map_pos_y_key, c.saved_y}}) {
    if (value) {
      save().set(key, *value);
    } else {
      save().remove(key);
    }
  }
  open_map();
  EXPECT_EQ(maps_cl()->x(), c.x);
  EXPECT_EQ(maps_cl()->y(), c.y);
  // A drag of no distance still ends in a release, so the map writes back the position it opened
  // at and the damaged value is replaced in the save.
  drag(0, 0);
  EXPECT_EQ(save().get(map_pos_x_key), std::trunc(c.x));
  EXPECT_EQ(save().get(map_pos_y_key), std::trunc(c.y));
}

// NaN is unequal to everything, itself included, so the EXPECT_EQ checks fail if one reaches the
// map or the save.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Values that are not finite fall back to the rest position, while finite ones are clamped: inf
// opens at -18, yet 1e300 opens at 190. The last case shows that the axes are judged apart: x
// keeps -300.5 while the absent y becomes 2.
INSTANTIATE_TEST_SUITE_P(Saves, SavedPositionTest,
                         ::testing::Values(SavedPositionCase{std::nullopt, std::nullopt, -18, 2},
                                           SavedPositionCase{nan, nan, -18, 2}, SavedPositionCase{inf, -inf, -18, 2},
                                           SavedPositionCase{1e300, -1e300, 190, -734},
                                           SavedPositionCase{-5000, 5000, -1151, 180},
                                           SavedPositionCase{-300.5, std::nullopt, -300.5, 2}));

// The offsets add up: -18 - 100 - 30 = -148 and 2 - 50 + 10 = -38. A drag that measured from the
// opening position would end at (-48, 12).
TEST_F(MapTest, SecondDragStartsWhereTheFirstEnded) {
  finished_tutorial_save();
  open_map();
  drag(-100, -50);
  drag(-30, 10);
  EXPECT_EQ(maps_cl()->x(), -148);
  EXPECT_EQ(maps_cl()->y(), -38);
}

TEST_F(MapTest, PressAndReleaseWithoutMovingStillSavesAndFlushes) {
  finished_tutorial_save();
  save().set(map_pos_x_key, -40.5);
  open_map();
  const int before = flushes();
  drag(0, 0);
  EXPECT_EQ(flushes(), before + 1);
  EXPECT_EQ(save().get(map_pos_x_key), -40);
}

// The unchanged flush count shows that the release is ignored too, not just the movement.
TEST_F(MapTest, OpenPreviewHoldsTheMapStill) {
  finished_tutorial_save();
  open_map();
  tap(icon(1));
  const int before = flushes();
  drag(100, 100);
  EXPECT_EQ(maps_cl()->x(), -18);
  EXPECT_EQ(maps_cl()->y(), 2);
  EXPECT_EQ(flushes(), before);
}

}  // namespace
}  // namespace mw::test
