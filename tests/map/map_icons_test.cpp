// The icons the map shows from the save: open levels with their collection percent and complete
// mark, and the bosses reached and beaten.
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

struct LevelCase {
  int level;
  double collected;
  const char* percent;
  int frame;  // 2 = complete
};

class LevelIconTest : public MapTest, public ::testing::WithParamInterface<LevelCase> {};

// The percent is cut, not rounded: 12 of 25 gives 48%, while 28 of 29 is 96.55 and shows as 96%.
// It is not capped either, as 31 of 30 shows 103%. Frame 2 follows from the count reaching the
// total, not from the text.
TEST_P(LevelIconTest, OpenLevelShowsItsShareOfTheLevelTotal) {
  const LevelCase& c = GetParam();
  finished_tutorial_save();
  save().set(level_key(c.level), 1);
  save().set(level_collect_key(c.level), c.collected);
  open_map();
  Ref<MovieClip> shown = icon(c.level);
  EXPECT_TRUE(shown->visible());
  EXPECT_EQ(shown->text_field("score_tx")->text(), c.percent);
  EXPECT_EQ(shown->text_field("n_tx")->text(), std::to_string(c.level));
  EXPECT_EQ(shown->current_frame(), c.frame);
}

// Totals: level 1 holds 25 items, level 3 27, level 10 29, levels 11 and 20 30.
INSTANTIATE_TEST_SUITE_P(Levels, LevelIconTest,
                         ::testing::Values(LevelCase{1, 0, "0%", 1}, LevelCase{1, 12, "48%", 1},
                                           LevelCase{1, 25, "100%", 2}, LevelCase{3, 26, "96%", 1},
                                           LevelCase{3, 27, "100%", 2}, LevelCase{10, 28, "96%", 1},
                                           LevelCase{10, 29, "100%", 2}, LevelCase{11, 27, "90%", 1},
                                           LevelCase{11, 29, "96%", 1}, LevelCase{11, 30, "100%", 2},
                                           LevelCase{20, 31, "103%", 2}));

// A plain TEST_F on a fixture with parameters has no parameter, so GetParam must not be called
// here.
TEST_F(LevelIconTest, LevelsNotOpenAreHidden) {
  finished_tutorial_save();
  save().set(level_key(2), 1);
  // Level 3 has its full 27 items but is not open, so neither its icon nor its complete mark may
  // show. Level 1 is open from the new game save.
  save().set(level_key(3), 0);
  save().set(level_collect_key(3), 27);
  open_map();
  for (int level = 1; level <= 20; ++level) EXPECT_EQ(icon(level)->visible(), level <= 2) << level;
  EXPECT_EQ(icon(3)->current_frame(), 1);
}

// frame is compared for a visible boss and ignored for a hidden one.
struct BossCase {
  double reached, beaten;
  bool visible;
  int frame;
};

class BossIconTest : public MapTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossIconTest, BossShowsOnceReachedAndItsBeatenFrame) {
  const BossCase& c = GetParam();
  finished_tutorial_save();
  save().set(level_boss_key(3), c.reached);
  save().set(level_boss_dead_key(3), c.beaten);
  open_map();
  Ref<MovieClip> boss = maps_cl()->clip("boss3_cl");
  EXPECT_EQ(boss->visible(), c.visible);
  if (c.visible) {
    EXPECT_EQ(boss->current_frame(), c.frame);
  }
  // Boss 2 was not reached in this save, so this catches a key or clip number that is off by one.
  EXPECT_FALSE(maps_cl()->clip("boss2_cl")->visible());
}

// The second case has a boss beaten but not reached: being reached alone decides whether it shows,
// and being beaten just picks frame 2.
INSTANTIATE_TEST_SUITE_P(Bosses, BossIconTest,
                         ::testing::Values(BossCase{0, 0, false, 1}, BossCase{0, 1, false, 1}, BossCase{1, 0, true, 1},
                                           BossCase{1, 1, true, 2}));

}  // namespace
}  // namespace mw::test
