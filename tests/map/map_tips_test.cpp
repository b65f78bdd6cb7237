// The one tip or hint a visit shows, the tutorial flags it finishes, and what still works while
// it shows.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "map_fixture.h"
#include "save/save_store.h"

namespace mw::test {
namespace {

// The setup runs on a save whose tutorial chain is done, so each case turns on just the condition
// it names. The position is compared only when a clip shows; cases with an empty tip leave it at
// 0, 0.
struct TipCase {
  const char* name;
  std::function<void(Store&)> setup;
  const char* tip;  // "" = none
  double x, y;      // where it shows
};

// Marks outfits 1 to count in the hand slot alone. A mark of 1 counts as new and 2 as already
// looked at, so 15 marks of 1 bring the wardrobe hint while 20 marks of 2 bring nothing.
void mark_new_parts(Store& s, int count, double mark = 1) {
  for (int outfit = 1; outfit <= count; ++outfit) s.set(see_key(PartSlot::hand, outfit), mark);
}

class MapTipTest : public MapTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(MapTipTest, FirstTipOrHintThatAppliesShows) {
  const TipCase& c = GetParam();
  finished_tutorial_save();
  // The save must be changed before the map opens, because the tip or hint is chosen on opening.
  c.setup(save());
  open_map();
  EXPECT_EQ(panel_symbol(), c.tip);
  if (Ref<MovieClip> tip = panel_child()) {
    EXPECT_EQ(tip->x(), c.x);
    EXPECT_EQ(tip->y(), c.y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tips, MapTipTest,
    ::testing::Values(
        TipCase{"wardrobe_tip", [](Store& s) { set_tuto(s, 6, TutoState::shown); }, "tuto6_vaz", 0, 0},
        TipCase{"wardrobe_tip_before_gym_tip",
                [](Store& s) {
                  // With steps 6 and 7 both pending, step 6 wins.
                  set_tuto(s, 6, TutoState::shown);
                  set_tuto(s, 7, TutoState::shown);
                },
                "tuto6_vaz", 0, 0},
        TipCase{"gym_tip", [](Store& s) { set_tuto(s, 7, TutoState::shown); }, "tuto9_vaz", 0, 0},
        TipCase{"last_tip", [](Store& s) { set_tuto(s, 8, TutoState::shown); }, "tuto13_vaz", 0, 0},
        TipCase{"last_tip_before_hints",
                [](Store& s) {
                  set_tuto(s, 8, TutoState::shown);
                  // 900 is above the 500 that a pool must exceed, so the gym hint would apply as
                  // well; the tip of step 8 goes first.
                  s.set(cat_key(2, CatField::points_exp), 900);
                },
                "tuto13_vaz", 0, 0},
        TipCase{"gym_hint", [](Store& s) { s.set(cat_key(3, CatField::points_exp), 501); }, "go_gum_vaz", 360, 470},
        TipCase{"pool_of_500_is_no_hint", [](Store& s) { s.set(cat_key(0, CatField::points_exp), 500); }, "", 0, 0},
        // A damaged pool counts as 0: the gym would have nothing to train with.
        TipCase{"infinite_pool_is_no_hint",
                [](Store& s) { s.set(cat_key(0, CatField::points_exp), std::numeric_limits<double>::infinity()); }, "",
                0, 0},
        TipCase{"wardrobe_hint", [](Store& s) { mark_new_parts(s, 15); }, "go_gum2_vaz", 360, 470},
        TipCase{"fourteen_new_parts_are_no_hint", [](Store& s) { mark_new_parts(s, 14); }, "", 0, 0},
        TipCase{"parts_looked_at_are_not_new", [](Store& s) { mark_new_parts(s, 20, 2); }, "", 0, 0},
        TipCase{"gym_hint_before_wardrobe_hint",
                [](Store& s) {
                  // Both hints apply here: 15 new parts, and a pool of 501, one over the limit.
                  mark_new_parts(s, 15);
                  s.set(cat_key(0, CatField::points_exp), 501);
                },
                "go_gum_vaz", 360, 470}),
    [](const auto& tip_case) { return std::string(tip_case.param.name); });

class MapTipStepTest : public MapTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapTipStepTest, TipFinishesItsTutorialStepAtOnce) {
  finished_tutorial_save();
  set_tuto(save(), GetParam(), TutoState::shown);
  // Counted after the setup, so that the difference covers only the saves made by opening the map.
  const int before = flushes();
  open_map();
  EXPECT_TRUE(tuto_is(save(), GetParam(), TutoState::finished));
  EXPECT_EQ(flushes(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, MapTipStepTest, ::testing::Values(6, 7, 8));

TEST_F(MapTest, LastTipShowsTheMapAtItsRestWithoutSavingIt) {
  finished_tutorial_save();
  set_tuto(save(), 8, TutoState::shown);
  // A stored position far from the rest position of -18 shows both that the tip overrides it on
  // screen and that the stored value survives.
  save().set(map_pos_x_key, -500);
  open_map();
  EXPECT_EQ(maps_cl()->x(), -18);
  EXPECT_EQ(maps_cl()->y(), 2);
  EXPECT_EQ(save().get(map_pos_x_key), -500);
}

struct TipModeCase {
  int step;
  const char* working;  // the one button that leaves
  const char* target;
};

class MapTipModeTest : public MapTest, public ::testing::WithParamInterface<TipModeCase> {};

TEST_P(MapTipModeTest, OnlyTheTippedButtonWorks) {
  const TipModeCase& c = GetParam();
  finished_tutorial_save();
  set_tuto(save(), c.step, TutoState::shown);
  open_map();
  // A drag that worked would move the map from -18 to 82, and a tap that worked would open the
  // preview.
  drag(100, 100);
  tap(icon(1));
  EXPECT_EQ(maps_cl()->x(), -18);
  EXPECT_FALSE(map()->preview_ex);
  for (const char* button : {"fitting_bt", "gym_bt", "menu_bt"})
    if (std::string(button) != c.working) tap(map()->clip(button));
  // An accepted tap changes the label only some frames later, so checking it at once would prove
  // nothing.
  run_frames(10);
  EXPECT_EQ(label(), "map_frame");
  tap(map()->clip(c.working));
  run_until_screen_changes();
  EXPECT_EQ(label(), c.target);
}

// Step 8 is not listed because its tip leaves the buttons working.
INSTANTIATE_TEST_SUITE_P(Modes, MapTipModeTest,
                         ::testing::Values(TipModeCase{6, "fitting_bt", "fit_frame"},
                                           TipModeCase{7, "gym_bt", "gym_frame"}));

TEST_F(MapTest, LastTipHoldsTheMapUntilATapThatAlsoOpensAPreview) {
  finished_tutorial_save();
  set_tuto(save(), 8, TutoState::shown);
  open_map();
  drag(100, 100);
  EXPECT_EQ(maps_cl()->x(), -18);
  // This one tap both ends the hold and reaches the icon. After the preview is closed, the same
  // drag that did nothing before moves the map by 100, from -18 to 82.
  tap(icon(1));
  EXPECT_EQ(panel_symbol(), "preview_level_table_vaz");
  tap(panel_child()->clip("close_bt"));
  drag(100, 100);
  EXPECT_EQ(maps_cl()->x(), 82);
}

TEST_F(MapTest, LastTipLeavesTheButtonsWorking) {
  finished_tutorial_save();
  set_tuto(save(), 8, TutoState::shown);
  open_map();
  tap(map()->clip("gym_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "gym_frame");
}

TEST_F(MapTest, AnyTapRemovesAHintAndIsStillAMapTap) {
  finished_tutorial_save();
  // A pool of 600 is over 500, so the map opens with the gym hint.
  save().set(cat_key(1, CatField::points_exp), 600);
  open_map();
  tap(icon(1));
  EXPECT_EQ(panel_symbol(), "preview_level_table_vaz");
  // The preview has taken the hint's place in the panel, and the map no longer refers to the hint
  // either.
  EXPECT_EQ(map()->tuto1_cl, nullptr);
}

}  // namespace
}  // namespace mw::test
