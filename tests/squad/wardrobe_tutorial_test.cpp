// The wardrobe's four tutorial steps on the game pack: which step a visit starts by the flags
// and their conditions, the tips each step shows and replaces, the input the ticket and artifact
// steps hold back and give back, and the exit that ends any of them.
#include <gtest/gtest.h>

#include <string>

#include "items/outfit_lists.h"
#include "platform/display/event.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "ticket_screen.h"

namespace mw::test {
namespace {

class WardrobeTutorial : public TicketScreenTest {
 protected:
  // A new game with the wardrobe's flags as given and every other step finished.
  void flags(int t7, int t9, int t10, int t11) {
    save().set("tuto7", t7);
    save().set("tuto9", t9);
    save().set("tuto10", t10);
    save().set("tuto11", t11);
  }
  std::string tip() const { return only_child(tip_layer()); }
  bool input_on() const {
    Stage& stage = runtime::stage();
    return stage.has_event_listener(event::mouse_down, fit().get(), &Fit::map_drag_f) &&
           stage.has_event_listener(event::mouse_up, fit().get(), &Fit::map_up_f) &&
           stage.has_event_listener(event::click, fit().get(), &Fit::click_f);
  }
  // The view buttons answer only while the wardrobe's click handler is live.
  bool views_answer() {
    const std::string before = fit()->chose_sort;
    tap_on(before == "all" ? "wear_panel.movie_bt" : "wear_panel.all_bt");
    return fit()->chose_sort != before;
  }
  void leave() {
    tap_on("menu_bt");
    for (int frames = 0; main->current_label() != "map_frame" && frames < 200; ++frames) run_frames();
    ASSERT_EQ(main->current_label(), "map_frame");
  }
};

// Which step starts: the first flag still at 1 decides; its condition failing starts nothing.
struct ChoiceCase {
  std::string what;
  int t7, t9, t10, t11;
  double general, gold;
  bool whole_outfit, artifact;
  std::string tip;
  int written;  // the flag the step set to 2, 0 none
};

class WardrobeTutorialChoice : public WardrobeTutorial, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WardrobeTutorialChoice, TheFirstFlagNotYetShownChoosesTheStep) {
  const ChoiceCase& c = GetParam();
  flags(c.t7, c.t9, c.t10, c.t11);
  save().set(ticket_general_key, c.general);
  save().set(ticket_gold_key, c.gold);
  if (c.whole_outfit) own(67);  // the first mannequin of level 1's view
  if (c.artifact) save().set(artifact_key(4), 1);
  save().flush();
  open_wardrobe();
  EXPECT_EQ(tip(), c.tip);
  const int before[] = {c.t7, c.t9, c.t10, c.t11};
  const int flag_of[] = {7, 9, 10, 11};
  for (int i = 0; i < 4; ++i) {
    const int wanted = c.written == flag_of[i] ? 2 : before[i];
    EXPECT_EQ(*save().get("tuto" + std::to_string(flag_of[i])), wanted) << "tuto" << flag_of[i];
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Flags, WardrobeTutorialChoice,
    ::testing::Values(
        ChoiceCase{"first_visit", 1, 1, 1, 1, 1, 1, true, true, "tuto7_vaz", 7},
        ChoiceCase{"general_ticket", 3, 1, 1, 1, 1, 0, true, true, "tuto14_vaz", 9},
        ChoiceCase{"gold_ticket", 2, 1, 1, 1, 0, 1, false, false, "tuto14_vaz", 9},
        ChoiceCase{"no_ticket_holds_the_later_steps_back", 3, 1, 1, 1, 0, 0, true, true, "", 0},
        ChoiceCase{"whole_outfit", 3, 2, 1, 1, 0, 0, true, true, "tuto15_vaz", 10},
        ChoiceCase{"no_whole_outfit_holds_the_artifact_step_back", 3, 2, 1, 1, 0, 0, false, true, "", 0},
        ChoiceCase{"artifact", 3, 2, 2, 1, 0, 0, false, true, "tuto16_vaz", 11},
        ChoiceCase{"no_artifact", 3, 2, 2, 1, 0, 0, true, false, "", 0},
        ChoiceCase{"all_shown", 3, 2, 2, 2, 1, 1, true, true, "", 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return row.param.what; });
// clang-format on

TEST_F(WardrobeTutorial, TheFirstVisitsTipTurnsOnceACatWearsAPart) {
  flags(1, 1, 1, 1);
  open_wardrobe();
  run_frames(3);
  EXPECT_EQ(tip(), "tuto7_vaz");
  EXPECT_TRUE(input_on());
  save().set(cat_wear_key(2, PartSlot::hand), 67);
  run_frames();
  EXPECT_EQ(tip(), "tuto8_vaz");
  EXPECT_FALSE(has_frame_handler(fit().get(), &Fit::tuto7_f));
  run_frames(100);
  EXPECT_EQ(tip(), "tuto8_vaz");  // it stays until the screen closes
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(WardrobeTutorial, APartAlreadyWornTurnsTheFirstTipOnTheFirstFrame) {
  flags(1, 1, 1, 1);
  save().set(cat_wear_key(0, PartSlot::head), 3);
  save().flush();
  open_wardrobe();
  run_frames();
  EXPECT_EQ(tip(), "tuto8_vaz");
}

TEST_F(WardrobeTutorial, TheTicketStepHoldsTheInputUntilAReveal) {
  flags(3, 1, 1, 1);
  save().set(ticket_gold_key, 1);
  save().flush();
  open_wardrobe();
  EXPECT_FALSE(input_on());
  EXPECT_FALSE(views_answer());
  tap_on("ticket_bt");  // the ticket panel's own click handler is live
  EXPECT_EQ(tip(), "tuto14_vaz");
  run_frames();
  EXPECT_EQ(tip(), "tuto14_2_vaz");
  tap_on("panel_ticket_cl.telo_2");
  EXPECT_FALSE(input_on());
  run_frames();
  EXPECT_EQ(tip(), "");
  EXPECT_TRUE(input_on());
  EXPECT_TRUE(has_frame_handler(fit().get(), &Fit::ticket_f));
  run_until_idle();
  tap_on("panel_ticket_cl.close_bt");
  EXPECT_TRUE(views_answer());
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(WardrobeTutorial, ATicketThatStartsNoRevealLeavesTheTipAndTheHold) {
  flags(3, 1, 1, 1);
  save().set(ticket_general_key, 1);
  for (int i = 0; i < 19; ++i) {
    const int id = items::wears_order()[static_cast<std::size_t>(i)];
    for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand}) save().set(part_key(part, id), 1);
  }
  save().flush();
  open_wardrobe();
  tap_on("ticket_bt");
  run_frames();
  tap_on("panel_ticket_cl.telo_1");  // outcome 8: spent for nothing
  run_frames(5);
  EXPECT_EQ(tip(), "tuto14_2_vaz");
  EXPECT_FALSE(input_on());
  tap_on("panel_ticket_cl.close_bt");
  EXPECT_FALSE(views_answer());
  leave();  // the exit still works, and the step is over for good
  EXPECT_EQ(*save().get("tuto9"), 2);
}

TEST_F(WardrobeTutorial, TheWholeOutfitTipGoesWithTheNextClickWhichStillActs) {
  flags(3, 2, 1, 1);
  own(67);
  open_wardrobe();
  EXPECT_EQ(tip(), "tuto15_vaz");
  EXPECT_TRUE(input_on());
  EXPECT_TRUE(views_answer());  // the wardrobe's click came first and acted
  EXPECT_EQ(tip(), "");
  EXPECT_EQ(*save().get("tuto10"), 2);
}

TEST_F(WardrobeTutorial, OnlyAVisibleMannequinCountsForTheWholeOutfit) {
  flags(3, 2, 1, 1);
  own(51);  // level 2's first outfit: not on level 1's page
  open_wardrobe();
  EXPECT_EQ(tip(), "");
  EXPECT_EQ(*save().get("tuto10"), 1);
}

TEST_F(WardrobeTutorial, AWholeOutfitWithoutAWeaponCountsWhenItsHeadAndBodyAreOwned) {
  flags(3, 2, 1, 1);
  // Outfit 117 (level 1's third) has no hand part.
  save().set(part_key(PartSlot::head, 117), 1);
  save().set(part_key(PartSlot::body, 117), 1);
  save().flush();
  open_wardrobe();
  EXPECT_EQ(tip(), "tuto15_vaz");
}

TEST_F(WardrobeTutorial, AWornPartKeepsTheOutfitFromCounting) {
  flags(3, 2, 1, 1);
  own(67);
  save().set(cat_wear_key(1, PartSlot::body), 67);
  save().flush();
  open_wardrobe();
  EXPECT_EQ(tip(), "");
}

TEST_F(WardrobeTutorial, TheArtifactStepOpensTheArtifactPanelFromItsButtonOnly) {
  flags(3, 2, 2, 1);
  save().set(artifact_key(11), 1);
  save().flush();
  open_wardrobe();
  EXPECT_EQ(tip(), "tuto16_vaz");
  EXPECT_FALSE(input_on());
  EXPECT_FALSE(views_answer());  // a click off the artifact button
  EXPECT_EQ(tip(), "tuto16_vaz");
  tap_on("wear_panel.chest_bt");
  EXPECT_EQ(tip(), "tuto17_vaz");
  EXPECT_EQ(fit()->panel_mode, 2);
  EXPECT_TRUE(fit()->clip("wear_panel.chest_11.arr_cl")->visible());
  EXPECT_FALSE(fit()->clip("wear_panel.chest_4.arr_cl")->visible());
  EXPECT_FALSE(input_on());
  // The next click gives the input back and does nothing else.
  EXPECT_FALSE(views_answer());
  EXPECT_EQ(tip(), "");
  EXPECT_TRUE(input_on());
  EXPECT_EQ(fit()->panel_mode, 2);
  EXPECT_TRUE(views_answer());
  EXPECT_EQ(miss_count(), 0);
}

TEST_F(WardrobeTutorial, ATipTakesNoPressAndTheExitWorksThroughIt) {
  flags(3, 1, 1, 1);
  save().set(ticket_general_key, 1);
  open_wardrobe();
  ASSERT_EQ(tip(), "tuto14_vaz");
  Ref<MovieClip> shown = ref_cast<MovieClip>(tip_layer()->child_at(0));
  const auto box = shown->stage_bounds();
  ASSERT_TRUE(box);
  for (const double fx : {0.25, 0.5, 0.75})
    for (DisplayObject* hit = runtime::stage().hit_target(box->x + fx * box->w, box->y + box->h / 2); hit; hit = hit->parent())
      EXPECT_NE(hit, shown.get()) << "the tip took a press";
  leave();  // input held back, the map button still leads out
}

TEST_F(WardrobeTutorial, LeavingEndsEveryTutorialHandler) {
  flags(1, 1, 1, 1);
  open_wardrobe();
  Ref<Fit> screen = fit();
  leave();
  EXPECT_FALSE(has_frame_handler(screen.get(), &Fit::tuto7_f));
  EXPECT_FALSE(has_frame_handler(screen.get(), &Fit::tuto14_f));
  EXPECT_FALSE(has_frame_handler(screen.get(), &Fit::tuto14_2_f));
  Stage& stage = runtime::stage();
  EXPECT_FALSE(stage.has_event_listener(event::click, screen.get(), &Fit::tuto15_f));
  EXPECT_FALSE(stage.has_event_listener(event::click, screen.get(), &Fit::tuto16_f));
  EXPECT_FALSE(stage.has_event_listener(event::click, screen.get(), &Fit::tuto17_f));
}

}  // namespace
}  // namespace mw::test
