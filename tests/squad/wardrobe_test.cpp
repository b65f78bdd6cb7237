// The wardrobe screen on the game pack: the opening, the views and pages, dressing by drag with
// its keys and flushes, sets and supersets, the compare marks, the level slider, the cat focus,
// lost presses, the layers that are no pointer targets, and the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "items/names.h"
#include "items/outfit_lists.h"
#include "items/skills.h"
#include "platform/display/app_lifecycle.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "items/combat.h"
#include "tests/support/case_name.h"
#include "wardrobe_fixture.h"

namespace mw::test {
namespace {

// The level whose view shows the outfit, and its slot there.
struct Place {
  // Levels and slots both count from 1, so the 0, 0 default can only mean that no level lists the
  // outfit.
  int level = 0, slot = 0;
};
// Takes the first level whose list holds the outfit, and turns its zero-based position there into
// the number used in the man_ clip names. Outfit 67 stands first in level 1's list, so it gives
// level 1, slot 1, which is the clip wear_panel.man_1.
Place place_of(int outfit) {
  for (int level = 1; level <= 20; ++level) {
    const auto list = items::level_outfits(level);
    const auto at = std::find(list.begin(), list.end(), outfit);
    if (at != list.end()) return {level, static_cast<int>(at - list.begin()) + 1};
  }
  return {};
}

// Counts by each slot clip's own visible flag, so the result is 0 while the artifact panel is up
// and 21 on a full page.
int visible_slots(const Fit& fit) {
  int n = 0;
  for (int s = 1; s <= 21; ++s) n += fit.clip("wear_panel.man_" + std::to_string(s))->visible() ? 1 : 0;
  return n;
}

class Wardrobe : public WardrobeTest {
 protected:
  // Cat k wears the whole of outfit o.
  void wear(int k, int outfit) {
    // k counts from 0, as the save keys do, while clip names and cat_point count from 1: wear(2,
    // 67) dresses the cat whose label is name_set_3_cl. A part the outfit lacks is written as 0.
    // This only changes the save and grants no ownership, so it belongs before open_wardrobe.
    for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand})
      save().set(cat_wear_key(k, part), items::part_ex(part, outfit) == 1 ? outfit : 0);
  }
  // Cat 1 in superset 20: all of outfit 1 with artifact 16.
  void open_in_superset_20() {
    // Ownership and worn parts must be in the save before the screen opens. The artifact is then
    // dragged on by pointer, so the superset, its bonus keys and its sounds come from the screen's
    // own code and not from prepared keys.
    own(1);
    own_artifact(16);
    wear(0, 1);
    open_wardrobe(place_of(1).level);
    tap(chest_button_point);
    // The artifact panel lays its pictures out on the mannequin slots, so the point of slot 16 is
    // also the point of artifact 16.
    drag(slot_point(16, SlotSpot::figure), cat_point(1));
    ASSERT_EQ(key("cat0_set_2"), 20);
  }
  // The three texts come in the order attack, hp, speed. Body 1, worth 12 attack and 11 hp, turns
  // 10, 10, 10 into 22, 21, 10.
  std::vector<std::string> totals(int n) {
    std::vector<std::string> t;
    for (int i = 1; i <= 3; ++i) t.push_back(text("stat_" + std::to_string(n) + ".stat" + std::to_string(i) + "_tx"));
    return t;
  }
  // n is the cat, from 1, and i the stat in the same order as in totals.
  Ref<MovieClip> mark(int n, int i) { return fit()->clip("stat_" + std::to_string(n) + ".r_" + std::to_string(i)); }
};

// ---- opening ----

struct OpeningCase {
  const char* name;
  int last_level;
  int slots;
  // The two rows fit a step of 9.1 a level from the top end at 11: level 20 rests at 11 + 19 * 9.1
  // = 183.9. The knob can be pulled further, to 193, which the slider test covers.
  double knob_y;
};
class WardrobeOpening : public WardrobeTest, public ::testing::WithParamInterface<OpeningCase> {};
TEST_P(WardrobeOpening, ShowsTheLastPickedLevelWithTheSliderOnIt) {
  const OpeningCase& c = GetParam();
  open_wardrobe(c.last_level);
  EXPECT_EQ(fit()->chose_sort, "level_" + std::to_string(c.last_level));
  EXPECT_EQ(visible_slots(*fit()), c.slots);
  // 183.9 has no exact binary form, so the comparison allows for a few units of rounding in the
  // last place.
  EXPECT_DOUBLE_EQ(fit()->clip("wear_panel.radio_cl")->y(), c.knob_y);
  EXPECT_EQ(text("wear_panel.radio_cl.n_tx"), std::to_string(c.last_level));
  EXPECT_EQ(fit()->page_for_level, c.last_level);
  EXPECT_EQ(fit()->clip("wear_panel.point_1")->current_frame(), 2);
  // A page point shows frame 2 for the current page, 1 for another page that exists and 3 for a
  // page the view lacks. A level fits on one page, so points 2 to 10 are at 3.
  for (int j = 2; j <= 10; ++j) EXPECT_EQ(fit()->clip("wear_panel.point_" + std::to_string(j))->current_frame(), 3);
  EXPECT_EQ(miss_count(), 0);
}
INSTANTIATE_TEST_SUITE_P(Levels, WardrobeOpening,
                         ::testing::Values(OpeningCase{"level_1", 1, 8, 11.0}, OpeningCase{"level_20", 20, 12, 183.9}),
                         CaseName());

TEST_F(Wardrobe, OpensQuietlyHidingTheBannerWithEveryTotalAtTen) {
  open_wardrobe();
  const auto stage = traced("stage");
  ASSERT_FALSE(stage.empty());
  // The first stage call counts here, not just any of them: the banner has to be hidden before
  // anything else is asked of the stage.
  EXPECT_EQ(stage.front()["name"], "Hide_Banner");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(totals(n), (std::vector<std::string>{"10", "10", "10"}));
  // Four outfit bonuses and four set recognitions, each flushed.
  EXPECT_EQ(flushes() - flushes_before_opening, 8);
  EXPECT_FALSE(fit()->clip("panel_ticket_cl")->visible());
  EXPECT_FALSE(fit()->clip("about_ume")->visible());
  // The artifact clips share their places with the mannequins, so one left visible at opening
  // would lie over a slot.
  for (int a = 1; a <= 21; ++a) EXPECT_FALSE(fit()->clip("wear_panel.chest_" + std::to_string(a))->visible());
  EXPECT_FALSE(fit()->just_open_fit);
}

// A damaged trained level counts in the totals within its bounds, and the opening's flush stores
// it so.
TEST_F(Wardrobe, ADamagedTrainedLevelCountsWithinItsBounds) {
  // Finite values that are too large are cut to 2147483646, one below the largest 32-bit int,
  // while infinity, NaN and negative values become 0. So 1e18 and +inf end at opposite bounds.
  struct Case {
    const char* name;
    double damaged;
    const char* total;
    double stored;
  };
  const Case cases[] = {
      {"2^31-1", 2147483647.0, "2147483646", 2147483646},
      {"1e18", 1e18, "2147483646", 2147483646},
      {"+inf", std::numeric_limits<double>::infinity(), "0", 0},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), "0", 0},
      {"-1", -1, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp and TearDown once around the whole test, so each row restarts the
    // fixture by hand. Tearing down first keeps the calls paired: the framework's SetUp is closed
    // by the first row, and the last row's SetUp by the framework.
    TearDown();
    SetUp();
    save().set(cat_stat_key(0, CatStat::hp, CatStatField::upg), c.damaged);
    open_wardrobe();
    // Only the middle total, hp, is damaged. Nothing is worn, so the total is the trained level
    // itself, and the usual 10 is part of that level: a damaged value read as 0 shows "0", not
    // "10".
    EXPECT_EQ(totals(1), (std::vector<std::string>{"10", c.total, "10"}));
    EXPECT_EQ(flushed().at("cat_0_hp_upg"), c.stored);
  }
}

TEST_F(Wardrobe, ASetWornAtOpeningShowsItsNameWithoutSoundOrPose) {
  // Index 2 is cat 3, which is why the label, the pose and the sound checks below look at number 3
  // while the keys say cat2.
  wear(2, 67);
  save().set(cat_stat_key(2, CatStat::attack, CatStatField::wear), 999);  // stale: rewritten
  open_wardrobe();
  Ref<MovieClip> label = fit()->clip("name_set_3_cl");
  EXPECT_TRUE(label->visible());
  // The label's frame tells the kind of set: 1 for a plain set, 2 for a superset.
  EXPECT_EQ(label->current_frame(), 1);
  EXPECT_EQ(text("name_set_3_cl.name_tx"), std::string(items::got_set_name(67)));
  EXPECT_EQ(key("cat2_set"), 67);
  EXPECT_TRUE(sounds().empty());
  // 7 is the figure's idle pose; a set put on by a drag would show 53 here and play sound 42.
  EXPECT_EQ(pose(3), 7);
  // The opening works the bonus out again from the worn parts, so a stored bonus is never taken
  // over. The test asks only that 999 is gone, not for the new number.
  EXPECT_NE(key("cat_2_attack_wear"), 999);
  EXPECT_FALSE(fit()->clip("name_set_1_cl")->visible());
}

// Worn ids and supersets the catalogue does not know count as nothing: no bonus, a bare layer.
TEST_F(Wardrobe, UnknownValuesInTheSaveCountAsNothing) {
  // One bad value of each kind: an id too high, a fraction, an unknown set, an unknown superset
  // and a negative type. The valid body among them shows that a bad neighbour does not cost a good
  // part its bonus.
  save().set(cat_wear_key(0, PartSlot::head), 999);
  save().set(cat_wear_key(0, PartSlot::body), 1);
  save().set(cat_wear_key(0, PartSlot::hand), 12.5);
  save().set("cat0_set", 4000);
  save().set("cat0_set_2", 77);
  save().set("cat0_set_2_type", -3);
  open_wardrobe();
  // Body 1 alone: 11 hp and 12 attack.
  EXPECT_EQ(totals(1), (std::vector<std::string>{"22", "21", "10"}));
  // Frame 1 of a part layer is bare and outfit n sits on frame n + 1, so the unknown head leaves
  // frame 1 and body 1 shows frame 2.
  EXPECT_EQ(figure(1)->clip("head_cl.h2")->current_frame(), 1);
  EXPECT_EQ(figure(1)->clip("body_cl.b2")->current_frame(), 2);
  // Hovering is acted on in the frame after the move, so reading chose_cat or the panel without
  // running a frame would still see the old state.
  move(cat_point(1));
  run_frames();
  EXPECT_EQ(fit()->chose_cat, 1);
  EXPECT_EQ(text("info_panel.name_tx"), "unnamed");
  EXPECT_EQ(miss_count(), 0);
}

// ---- views and pages ----

TEST_F(Wardrobe, TheAllViewsTenthPageShowsTheLastElevenOutfits) {
  open_wardrobe();
  tap(view_button_point(0));
  EXPECT_EQ(fit()->chose_sort, "all");
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(fit()->clip("wear_panel.point_" + std::to_string(j))->current_frame(), j == 1 ? 2 : 1);
  tap(page_point(10));
  EXPECT_EQ(fit()->page, 10);
  EXPECT_EQ(visible_slots(*fit()), 11);
  // The ids follow the display order, which is not numeric. This page is the short one: nine pages
  // of 21 and these 11 make 200 outfits.
  const std::vector<int> expected = {127, 121, 120, 128, 32, 191, 9, 124, 125, 109, 110};
  for (int s = 1; s <= 11; ++s) EXPECT_EQ(fit()->slot_outfit(s), expected[static_cast<std::size_t>(s - 1)]);
  EXPECT_EQ(fit()->clip("wear_panel.point_10")->current_frame(), 2);
  EXPECT_EQ(fit()->clip("wear_panel.point_1")->current_frame(), 1);
  // The same view again starts on its first page.
  tap(view_button_point(0));
  EXPECT_EQ(fit()->page, 1);
  EXPECT_EQ(visible_slots(*fit()), 21);
}

TEST_F(Wardrobe, ASkillFamilyViewHasItsPagesAndAPagePointItLacksDoesNothing) {
  open_wardrobe();
  // The family has 22 outfits, 21 on the first page and one on the second, so point 2 works and
  // point 3 stays on its absent frame.
  tap(sort_button_point(2));
  EXPECT_EQ(fit()->chose_sort, "um_attack");
  tap(page_point(3));  // absent: frame 3
  EXPECT_EQ(fit()->page, 1);
  tap(page_point(2));
  EXPECT_EQ(visible_slots(*fit()), 1);
  EXPECT_EQ(fit()->slot_outfit(1), 191);
}

struct SlotCase {
  const char* name;
  int outfit;
  bool own_head, own_body, own_hand;
  // Expected: each button's frame, 0 when hidden.
  int head_button, body_button, hand_button;
};
class WardrobeSlots : public WardrobeTest, public ::testing::WithParamInterface<SlotCase> {};
TEST_P(WardrobeSlots, ShowOwnedPartsOnTheMannequinAndTheButtons) {
  const SlotCase& c = GetParam();
  // Keys are written only for owned parts; an unowned part is left as the new game has it.
  if (c.own_head) save().set(part_key(PartSlot::head, c.outfit), 1);
  if (c.own_body) save().set(part_key(PartSlot::body, c.outfit), 1);
  if (c.own_hand) save().set(part_key(PartSlot::hand, c.outfit), 1);
  const Place at = place_of(c.outfit);
  open_wardrobe(at.level);
  Ref<MovieClip> s = fit()->clip("wear_panel.man_" + std::to_string(at.slot));
  // Ties each button to the mannequin layer that draws the same part, so that one loop can check
  // both. The layers' inner clips have different names, h2, b2 and w2.
  const struct {
    const char* button;
    int expected;
    const char* layer;
    bool owned;
  } parts[] = {{"head_bt", c.head_button, "head_cl.h2", c.own_head},
               {"body_bt", c.body_button, "body_cl.b2", c.own_body},
               {"hand_bt", c.hand_button, "hand_l_cl.w2", c.own_hand}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.button);
    Ref<MovieClip> b = s->clip(p.button);
    EXPECT_EQ(b->visible(), p.expected != 0);
    if (p.expected != 0) {
      EXPECT_EQ(b->current_frame(), p.expected);
    }
    // A part is drawn on the mannequin only when it is owned and its button is on frame 1. In the
    // row that owns just the head of outfit 1, the head layer shows frame 2 and the body and hand
    // layers stay on the bare frame 1.
    EXPECT_EQ(s->clip(std::string("man2.") + p.layer)->current_frame(), p.owned && p.expected == 1 ? c.outfit + 1 : 1);
  }
  // The weapon icon of the button's frame: 1 contact, 2 projectile; 1 without a weapon.
  Ref<MovieClip> hand = s->clip("hand_bt");
  // The button carries a different icon clip on each of its frames, so the name has to be chosen
  // by the frame: frame 1 is an owned hand, frame 2 an unowned one.
  const char* icon = hand->current_frame() == 1 ? "icon_in_attack" : "icon_in_attack2";
  const auto& contact = items::arr_w();
  const bool contact_weapon = std::find(contact.begin(), contact.end(), c.outfit) != contact.end();
  EXPECT_EQ(hand->clip(icon)->current_frame(), items::hand_ex(c.outfit) == 0 || contact_weapon ? 1 : 2);
}
INSTANTIATE_TEST_SUITE_P(
    Outfits, WardrobeSlots,
    ::testing::Values(SlotCase{"all_owned", 1, true, true, true, 1, 1, 1},
                      SlotCase{"head_owned_only", 1, true, false, false, 1, 2, 2},
                      SlotCase{"no_body_part", 24, true, false, true, 1, 0, 1},
                      SlotCase{"no_hand_part", 147, true, true, false, 1, 1, 0}),
    CaseName());

TEST_F(Wardrobe, WornAndNewMarksShowOnTheMannequins) {
  own(67);
  // The head is both worn and flagged new. Being worn wins: it gets the mark of cat 3 and no new
  // mark, and it leaves the mannequin.
  save().set(cat_wear_key(2, PartSlot::head), 67);
  save().set(see_key(PartSlot::head, 67), 1);
  save().set(see_key(PartSlot::body, 67), 1);
  save().set(see_key(PartSlot::hand, 67), 1);
  open_wardrobe(1);  // outfit 67 is slot 1 of level 1
  Ref<MovieClip> s = fit()->clip("wear_panel.man_1");
  EXPECT_TRUE(s->clip("head_bt.wear_cl")->visible());
  // The frame of wear_cl is the number of the cat that wears the part, counted from 1.
  EXPECT_EQ(s->clip("head_bt.wear_cl")->current_frame(), 3);
  EXPECT_FALSE(s->clip("head_bt.wear2_cl")->visible());
  EXPECT_EQ(s->clip("man2.head_cl.h2")->current_frame(), 1);
  EXPECT_TRUE(s->clip("body_bt.wear2_cl")->visible());
  // Two, not three: body and hand are waiting to be seen, while the worn head does not count
  // although its key also held 1.
  EXPECT_EQ(std::count(fit()->arr_over_see.begin(), fit()->arr_over_see.end(), 1), 2);
  // Hovering the mannequin clears its new marks; the next flush keeps that.
  move(slot_point(1, SlotSpot::figure));
  run_frames();
  EXPECT_FALSE(s->clip("body_bt.wear2_cl")->visible());
  EXPECT_EQ(key("see_hand_67"), 2);
  // A seen key goes from 1 for new to 2 for seen. The head's moves too, though it never showed a
  // mark. key reads the save in memory, so this holds before any flush.
  EXPECT_EQ(key("see_head_67"), 2);
  EXPECT_EQ(std::count(fit()->arr_over_see.begin(), fit()->arr_over_see.end(), 1), 0);
  EXPECT_EQ(text("info_panel.name_tx"), std::string(items::got_set_name(67)));
}

// ---- dressing ----

struct KindCase {
  const char* name;
  // Kinds 1 to 3 replace one part and leave the others, with poses 52, 50 and 51. Kinds 4 to 10
  // replace the outfit as a whole, so a part that the kind leaves out is taken off and becomes 0,
  // and they share pose 53.
  int kind;
  int head, body, hand;  // worn afterwards: 1 the old outfit, 67 the dropped one, 0 none
  int pose;
};
class WardrobeDrops : public Wardrobe, public ::testing::WithParamInterface<KindCase> {};
// Cat 1 wears all of outfit 1 in superset 20; a drop of outfit 67 of each kind.
TEST_P(WardrobeDrops, WriteTheirKeysEndTheSupersetAndFlushThreeTimesInOrder) {
  const KindCase& c = GetParam();
  open_in_superset_20();
  // Lets the reaction to the superset play out, so that the pose checked below can come only from
  // this drop.
  run_frames(40);
  const int flushes_before = flushes();
  const std::size_t writes_before = writes().size();
  // The drop is called directly, without a pointer, so the cat it goes to must be chosen first.
  // chose_cat counts from 1, and 1 here means the cat_0 keys.
  fit()->chose_cat = 1;
  fit()->dress_wear_from_cat(c.kind, 67);
  EXPECT_EQ(key("cat_0_head"), c.head);
  EXPECT_EQ(key("cat_0_body"), c.body);
  EXPECT_EQ(key("cat_0_hand"), c.hand);
  EXPECT_EQ(pose(1), c.pose);
  EXPECT_EQ(key("cat0_set_2"), 0);
  EXPECT_EQ(key("cat0_set_2_type"), 16);  // kept by a dressing
  for (const char* s : {"attack", "hp", "speed"}) EXPECT_EQ(key(std::string("cat_0_") + s + "_wear_ar"), 0);
  // Only kind 4 ends with all three parts from one outfit. The other kinds mix two outfits or
  // leave a part bare, so the set recognised before, 1, falls back to 0.
  const bool whole_set = c.kind == 4;
  EXPECT_EQ(key("cat0_set"), whole_set ? 67 : 0);
  // Flush 1 holds the parts, the ended superset and the new outfit bonus; flush 2 the set; the
  // third finds nothing left to write.
  EXPECT_EQ(flushes() - flushes_before, 3);
  ASSERT_EQ(writes().size() - writes_before, 2u);
  const Written& first = writes()[writes_before];
  const Written& second = writes()[writes_before + 1];
  for (const char* k : {"cat0_set_2", "cat_0_attack_wear_ar", "cat_0_hp_wear_ar", "cat_0_speed_wear_ar"})
    EXPECT_TRUE(first.contains(k)) << k;
  // The part bonuses belong to the first flush. Their absence from the second, together with equal
  // values on disk and in memory, shows that they were final before the set was recognised.
  for (const char* k : {"cat_0_attack_wear", "cat_0_hp_wear", "cat_0_speed_wear"}) {
    EXPECT_FALSE(second.contains(k)) << k;
    EXPECT_EQ(flushed().at(k), key(k)) << k;
  }
  // A flush writes only keys whose value changed. For kind 1 the head goes from 1 to 67 and is in
  // the write, while body and hand stay 1 and are not.
  for (const auto& [part, now] : {std::pair{"cat_0_head", c.head}, {"cat_0_body", c.body}, {"cat_0_hand", c.hand}})
    EXPECT_EQ(first.contains(part), now != 1) << part;
  EXPECT_FALSE(first.contains("cat0_set"));
  EXPECT_TRUE(second.contains("cat0_set"));
  // The trace names each part the drop wrote.
  const auto dress = traced("dress");
  ASSERT_FALSE(dress.empty());
  EXPECT_EQ(dress.back()["cat"], 1);
}
INSTANTIATE_TEST_SUITE_P(Kinds, WardrobeDrops,
                         ::testing::Values(KindCase{"head", 1, 67, 1, 1, 52}, KindCase{"body", 2, 1, 67, 1, 50},
                                           KindCase{"hand", 3, 1, 1, 67, 51}, KindCase{"whole", 4, 67, 67, 67, 53},
                                           KindCase{"head_and_body", 5, 67, 67, 0, 53},
                                           KindCase{"hand_and_body", 6, 0, 67, 67, 53},
                                           KindCase{"hand_and_head", 7, 67, 0, 67, 53},
                                           KindCase{"body_only", 8, 0, 67, 0, 53}, KindCase{"head_only", 9, 67, 0, 0, 53},
                                           KindCase{"hand_only", 10, 0, 0, 67, 53}),
                         CaseName());

struct SetCase {
  const char* name;
  int outfit;
  SlotSpot grab;
};
class WardrobeSets : public Wardrobe, public ::testing::WithParamInterface<SetCase> {};
// A whole outfit dragged from its mannequin onto a cat is a set: its skill, sound and pose.
TEST_P(WardrobeSets, AWholeOutfitGivesItsSkillAndSound) {
  const SetCase& c = GetParam();
  own(c.outfit);
  const Place at = place_of(c.outfit);
  open_wardrobe(at.level);
  // The cat's point counts from 1 and its keys from 0, so a drop on cat 2 is checked through
  // cat_1_ and cat1_set.
  drag(slot_point(at.slot, c.grab), cat_point(2));
  for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand})
    EXPECT_EQ(key(cat_wear_key(1, part)), items::part_ex(part, c.outfit) == 1 ? c.outfit : 0);
  EXPECT_EQ(key("cat1_set"), c.outfit);
  EXPECT_EQ(key("cat1_set_aby"), items::load_icon_set(items::got_set_id_skill(c.outfit)));
  EXPECT_EQ(sounds(), std::vector<int>{42});
  EXPECT_EQ(pose(2), 53);
  Ref<MovieClip> label = fit()->clip("name_set_2_cl");
  EXPECT_TRUE(label->visible());
  EXPECT_EQ(label->current_frame(), 1);
  EXPECT_EQ(text("info_panel.name_tx"), std::string(items::got_set_name(c.outfit)));
  EXPECT_EQ(flushed().at("cat1_set"), c.outfit);
  const auto set = traced("set");
  EXPECT_EQ(set.back()["cat"], 2);
  EXPECT_EQ(set.back()["id"], c.outfit);
  EXPECT_EQ(set.back()["superset"], 0);
  // The worn parts leave the mannequin and carry cat 2's mark.
  const bool body = items::body_ex(c.outfit) == 1;
  const std::string button = body ? "body_bt" : "head_bt";
  const std::string layer = body ? "body_cl.b2" : "head_cl.h2";
  Ref<MovieClip> s = fit()->clip("wear_panel.man_" + std::to_string(at.slot));
  EXPECT_EQ(s->clip("man2." + layer)->current_frame(), 1);
  EXPECT_TRUE(s->clip(button + ".wear_cl")->visible());
  EXPECT_EQ(s->clip(button + ".wear_cl")->current_frame(), 2);
  // The reaction ends on the figure's last frame: idle again, dressed.
  run_frames(40);
  EXPECT_EQ(pose(2), 7);
  EXPECT_EQ(figure(2)->clip(layer)->current_frame(), c.outfit + 1);
}
INSTANTIATE_TEST_SUITE_P(Outfits, WardrobeSets,
                         ::testing::Values(SetCase{"all_three_parts", 67, SlotSpot::figure},
                                           SetCase{"without_a_weapon", 117, SlotSpot::figure},
                                           SetCase{"without_a_head", 8, SlotSpot::figure},
                                           SetCase{"without_a_body", 24, SlotSpot::figure}),
                         CaseName());

TEST_F(Wardrobe, APartDraggedOntoACatIsPutOnAndATapOrAMissIsNot) {
  own(67);
  open_wardrobe(1);
  tap(slot_point(1, SlotSpot::head));  // a tap: the drag ends where it began
  // key gives -1 for a key that is absent, so 0 means that the key is there and the cat is bare.
  EXPECT_EQ(key("cat_0_head"), 0);
  // The dragged copy lives in this layer; an empty layer shows that the tap left none behind.
  EXPECT_EQ(fit()->clip("up_all_zone")->num_children(), 0);
  drag(slot_point(1, SlotSpot::hand), nowhere);
  EXPECT_EQ(key("cat_0_hand"), 0);
  drag(slot_point(1, SlotSpot::hand), cat_point(4));
  EXPECT_EQ(key("cat_3_hand"), 67);
  EXPECT_EQ(pose(4), 51);
  const auto dress = traced("dress").back();
  EXPECT_EQ(dress["cat"], 4);
  EXPECT_EQ(dress["part"], "hand");
  EXPECT_EQ(dress["id"], 67);
  // Worn by cat 4, the hand cannot be dragged again, nor the whole outfit.
  drag(slot_point(1, SlotSpot::hand), cat_point(1));
  drag(slot_point(1, SlotSpot::figure), cat_point(1));
  EXPECT_EQ(key("cat_0_hand"), 0);
  EXPECT_EQ(key("cat_0_head"), 0);
}

TEST_F(Wardrobe, AnUnownedPartCannotBeDraggedNorItsWholeOutfit) {
  // With one part of three owned, the press on the body fails for that part and the press on the
  // figure fails because a whole outfit needs all its parts.
  save().set(part_key(PartSlot::head, 67), 1);
  open_wardrobe(1);
  drag(slot_point(1, SlotSpot::body), cat_point(1));
  drag(slot_point(1, SlotSpot::figure), cat_point(1));
  EXPECT_EQ(key("cat_0_body"), 0);
  EXPECT_EQ(key("cat_0_head"), 0);
}

// ---- supersets ----

TEST_F(Wardrobe, ASetWithItsArtifactBecomesTheSupersetWithItsBonusAndCostume) {
  open_in_superset_20();
  EXPECT_EQ(key("cat0_set_2_type"), 16);
  // The first total, 48, includes the artifact's 10 attack, which is kept apart in
  // cat_0_attack_wear_ar and checked on disk below.
  EXPECT_EQ(totals(1), (std::vector<std::string>{"48", "37", "37"}));
  // The costume replaces the whole figure: every outfit layer stands on frame 249 rather than on
  // frame 2 of outfit 1.
  for (const auto& layer : figure::outfit_layers) EXPECT_EQ(figure(1)->clip(layer.path)->current_frame(), 249) << layer.path;
  EXPECT_EQ(pose(1), 53);
  const std::vector<int> s = sounds();
  ASSERT_GE(s.size(), 2u);
  // Only the last two sounds are compared, so the test does not depend on what played earlier;
  // their order, 40 and then 42, matters.
  EXPECT_EQ((std::vector<int>{s[s.size() - 2], s.back()}), (std::vector<int>{40, 42}));
  EXPECT_EQ(fit()->clip("name_set_1_cl")->current_frame(), 2);
  EXPECT_EQ(text("name_set_1_cl.name_tx"), std::string(items::load_info_set_2(20)));
  EXPECT_FALSE(fit()->clip("wear_panel.chest_16.arr_cl")->visible());  // on the cat now
  EXPECT_EQ(traced("set").back()["superset"], 20);
  EXPECT_EQ(flushed().at("cat_0_attack_wear_ar"), 10);
}

TEST_F(Wardrobe, AnArtifactThatFitsNoSetChangesNothing) {
  own(67);
  own_artifact(16);
  wear(0, 67);
  open_wardrobe(1);
  tap(chest_button_point);
  drag(slot_point(16, SlotSpot::figure), cat_point(1));
  EXPECT_EQ(key("cat0_set_2"), 0);
  // The refusal sign rests on frame 1 and a refused artifact sends it to frame 2, so the frame
  // also tells whether a drop was tried at all.
  EXPECT_EQ(fit()->clip("not_suit_cl")->current_frame(), 2);
  EXPECT_TRUE(sounds().empty());
}

// The case struct takes the fixture by reference and the fixture derives from a template over the
// case struct, so one has to be declared before the other is complete.
class WardrobeSupersetEnds;
struct EndCase {
  const char* name;
  // How the change is made, once cat 1 wears superset 20.
  void (*change)(WardrobeSupersetEnds&);
  int set_2_type;  // kept by a dressing and an artifact removal, 0 after an undressing
  int set;         // cat0_set afterwards
};
class WardrobeSupersetEnds : public Wardrobe, public ::testing::WithParamInterface<EndCase> {
 public:
  // The rows' lambdas are not members and cannot reach the fixture's protected tap or fit; these
  // public methods are their way in.
  void tap_at(Point p) { tap(p); }
  void dress_cat_1(int kind, int outfit) {
    fit()->chose_cat = 1;
    fit()->dress_wear_from_cat(kind, outfit);
  }
};
TEST_P(WardrobeSupersetEnds, AnyChangeOfAPartEndsTheSuperset) {
  const EndCase& c = GetParam();
  own(67);
  open_in_superset_20();
  // The reaction to the superset is over before the change is made, so the change meets an idle
  // cat.
  run_frames(40);
  c.change(*this);
  EXPECT_EQ(key("cat0_set_2"), 0);
  for (const char* s : {"attack", "hp", "speed"}) EXPECT_EQ(key(std::string("cat_0_") + s + "_wear_ar"), 0);
  EXPECT_EQ(key("cat0_set_2_type"), c.set_2_type);
  EXPECT_EQ(key("cat0_set"), c.set);
  // The artifact must be back in its slot, unless the change has returned the screen to the
  // mannequins, where the artifact slots are hidden.
  EXPECT_TRUE(fit()->clip("wear_panel.chest_16.arr_cl")->visible() || fit()->panel_mode == 1);
  EXPECT_EQ(traced("set").back()["superset"], 0);
}
INSTANTIATE_TEST_SUITE_P(
    Changes, WardrobeSupersetEnds,
    ::testing::Values(EndCase{"another_head", [](WardrobeSupersetEnds& w) { w.dress_cat_1(1, 67); }, 16, 0},
                      EndCase{"part_row_of_the_focused_cat",
                              [](WardrobeSupersetEnds& w) {
                                // A part row acts on the cat in focus, so the cat is tapped first.
                                // The removal buttons belong to a cat and need no focus.
                                w.tap_at(cat_point(1));
                                w.tap_at(row_point(3));
                              },
                              0, 0},
                      EndCase{"removal_button", [](WardrobeSupersetEnds& w) { w.tap_at(removal_point(1, 2)); }, 0, 0},
                      EndCase{"artifact_icon",
                              [](WardrobeSupersetEnds& w) {
                                w.tap_at(cat_point(1));
                                w.tap_at(artifact_icon_point);
                              },
                              16, 1}),
    CaseName());

// ---- the artifact panel, the help panel, the removal animations ----

TEST_F(Wardrobe, TheArtifactPanelShowsTheOwnedArtifactsNoCatWearsAndDescribesThem) {
  own(102);
  for (int a : {1, 3, 16}) own_artifact(a);
  wear(1, 102);
  // The superset is written straight into the save, which the opening accepts because outfit 102
  // and artifact 3 do belong together.
  save().set("cat1_set", 102);
  save().set("cat1_set_2", 3);
  save().set("cat1_set_2_type", 3);
  open_wardrobe();
  tap(chest_button_point);
  EXPECT_EQ(fit()->panel_mode, 2);
  EXPECT_EQ(visible_slots(*fit()), 0);
  for (int a = 1; a <= 21; ++a) {
    Ref<MovieClip> picture = fit()->clip("wear_panel.chest_" + std::to_string(a) + ".arr_cl");
    EXPECT_TRUE(fit()->clip("wear_panel.chest_" + std::to_string(a))->visible());
    EXPECT_EQ(picture->visible(), a == 1 || a == 16) << a;  // 3 is worn by cat 2
    // A picture keeps the frame of its own number even while it is hidden, so showing it again
    // needs no frame change.
    EXPECT_EQ(picture->current_frame(), a);
  }
  EXPECT_EQ(fit()->clip("wear_panel.point_1")->current_frame(), 1);
  EXPECT_EQ(fit()->clip("wear_panel.point_2")->current_frame(), 3);
  move(slot_point(1, SlotSpot::figure));
  run_frames();
  // chose_cat also says what is hovered when that is no cat: 10 is an artifact and 0 is nothing.
  EXPECT_EQ(fit()->chose_cat, 10);
  EXPECT_EQ(text("info_panel.name_tx"), "artifact №1");
  EXPECT_EQ(text("info_panel.skill_tx"), "Box head");
  move(slot_point(16, SlotSpot::figure));
  run_frames();
  EXPECT_EQ(text("info_panel.name_tx"), "artifact №16");
  EXPECT_EQ(text("info_panel.skill_tx"), "");
  // A worn artifact's slot describes nothing and gives no drag.
  move(slot_point(3, SlotSpot::figure));
  run_frames();
  EXPECT_EQ(fit()->chose_cat, 0);
  EXPECT_EQ(text("info_panel.name_tx"), "");
  drag(slot_point(3, SlotSpot::figure), cat_point(1));
  // Frame 2 would mean a refused drop. Still being on frame 1 shows that no drag ever began.
  EXPECT_EQ(fit()->clip("not_suit_cl")->current_frame(), 1);
  // A view button brings the mannequins back.
  tap(view_button_point(0));
  EXPECT_EQ(fit()->panel_mode, 1);
  EXPECT_EQ(visible_slots(*fit()), 21);
  EXPECT_FALSE(fit()->clip("wear_panel.chest_1")->visible());
}

TEST_F(Wardrobe, UndressingInTheArtifactPanelBringsBackTheMannequinsOfTheCurrentPage) {
  wear(0, 67);
  open_wardrobe();
  tap(view_button_point(0));
  // Leaves page 1 on purpose, so that a return to the first page could not pass for a return to
  // the current one.
  tap(page_point(3));
  tap(chest_button_point);
  tap(cat_point(1));
  tap(row_point(1));
  EXPECT_EQ(key("cat_0_head"), 0);
  EXPECT_EQ(fit()->panel_mode, 1);
  EXPECT_EQ(visible_slots(*fit()), 21);
  EXPECT_EQ(fit()->page, 3);
  // The points keep what the artifact panel gave them, but the current page's is marked.
  EXPECT_EQ(fit()->clip("wear_panel.point_1")->current_frame(), 1);
  EXPECT_EQ(fit()->clip("wear_panel.point_2")->current_frame(), 3);
  EXPECT_EQ(fit()->clip("wear_panel.point_3")->current_frame(), 2);
  EXPECT_TRUE(fit()->cat_fix);  // a part row keeps the focus
}

TEST_F(Wardrobe, AnyClickClosesTheHelpAndItsButtonOpensIt) {
  open_wardrobe();
  tap(know_button_point);
  EXPECT_TRUE(fit()->clip("about_ume")->visible());
  tap(nowhere);
  EXPECT_FALSE(fit()->clip("about_ume")->visible());
}

TEST_F(Wardrobe, APartRowOfTheFocusedCatPlaysItsRemovalWhileThePointerIsOnIt) {
  wear(0, 67);
  open_wardrobe();
  tap(cat_point(1));
  Ref<MovieClip> removal = fit()->clip("info_panel.del_2");
  move(row_point(2));
  // 12 frames are more than the animation needs to reach frame 10, so the check also shows that it
  // stops there and does not run on.
  run_frames(12);
  EXPECT_EQ(removal->current_frame(), 10);  // played in and holding
  move(nowhere);
  run_frames(12);
  EXPECT_EQ(removal->current_frame(), 1);  // played out and back at rest
  EXPECT_TRUE(fit()->cat_fix);  // the pointer moving away is no click
}

// ---- compare marks ----

struct MarkCase {
  const char* name;
  int worn_head;  // cat 1's head
  bool superset;  // cat 1 in superset 20 (all of outfit 1)
  SlotSpot hovered;
  // 1 is a gain, 2 a loss and 3 no change, in the order attack, hp, speed. In the superset row the
  // cat would lose its own head and, with the superset, the artifact's bonus: attack 0 + 10 gives
  // "-10" and speed 8 + 6 gives "-14".
  int frames[3];
  const char* texts[3];
};
class WardrobeMarks : public Wardrobe, public ::testing::WithParamInterface<MarkCase> {};
TEST_P(WardrobeMarks, ShowEachCatsChangeForTheHoveredPart) {
  const MarkCase& c = GetParam();
  if (c.superset) {
    open_in_superset_20();
    // The helper leaves the artifact panel open, where hovering a slot would describe an artifact.
    // Loading the level's view and then its page brings the mannequins back, in that order, since
    // the page is cut from the loaded view.
    fit()->load_man(wardrobe::level_view(place_of(1).level));
    fit()->load_man_page();
  } else {
    own(1);
    // Written after own, which only grants the parts: the cat wears this head and nothing else. In
    // the row with head 59, the new head's 8 speed against a change of -17 means that head 59
    // gives 25.
    save().set(cat_wear_key(0, PartSlot::head), c.worn_head);
    open_wardrobe(place_of(1).level);
  }
  const Place at = place_of(1);
  move(slot_point(at.slot, c.hovered));
  run_frames();
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    Ref<MovieClip> m = mark(1, i);
    EXPECT_TRUE(m->visible());
    EXPECT_EQ(m->current_frame(), c.frames[i - 1]);
    // An empty text stands for a mark without a number; only its frame is checked then.
    if (c.texts[i - 1][0] != '\0') {
      EXPECT_EQ(m->text_field("tx_tx")->text(), c.texts[i - 1]);
    }
  }
  // A bare cat sees the hovered part's own bonuses.
  EXPECT_TRUE(mark(2, 1)->visible());
  move(nowhere);
  run_frames();
  EXPECT_FALSE(mark(1, 1)->visible());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WardrobeMarks,
    ::testing::Values(MarkCase{"bare_cat_head", 0, false, SlotSpot::head, {3, 1, 1}, {"", "+8", "+8"}},
                      MarkCase{"head_59_worn", 59, false, SlotSpot::head, {3, 1, 2}, {"", "+8", "-17"}},
                      MarkCase{"bare_cat_body", 0, false, SlotSpot::body, {1, 1, 3}, {"+12", "+11", ""}},
                      MarkCase{"own_head_in_superset", 0, true, SlotSpot::head, {2, 2, 2}, {"-10", "-8", "-14"}}),
    CaseName());

TEST_F(Wardrobe, TheMarksKeepTheirComparisonWhileThePartIsDragged) {
  own(1);
  const Place at = place_of(1);
  open_wardrobe(at.level);
  move(slot_point(at.slot, SlotSpot::head));
  run_frames();
  press(slot_point(at.slot, SlotSpot::head));
  // The pointer is now over no part, so without the drag the marks would go out in the next frame,
  // as they do after the release below.
  move(nowhere);
  run_frames(3);
  EXPECT_TRUE(mark(1, 2)->visible());
  EXPECT_EQ(mark(1, 2)->text_field("tx_tx")->text(), "+8");
  release(nowhere);
  run_frames();
  EXPECT_FALSE(mark(1, 2)->visible());
}

// ---- the level slider ----

TEST_F(Wardrobe, TheSliderSelectsALevelByItsBandAndStopsAtItsEnds) {
  open_wardrobe(1);
  press(knob_point(1));
  // Far below the track: the knob must stop at its lower end, 193, and not follow the pointer.
  // While held it is not pulled back to level 20's resting place at 183.9.
  move({452, 600});
  run_frames();
  EXPECT_DOUBLE_EQ(fit()->clip("wear_panel.radio_cl")->y(), 193);
  EXPECT_EQ(fit()->page_for_level, 20);
  EXPECT_EQ(fit()->chose_sort, "level_20");
  EXPECT_EQ(text("wear_panel.radio_cl.n_tx"), "20");
  EXPECT_EQ(visible_slots(*fit()), 12);
  move(knob_point(5));
  run_frames();
  EXPECT_EQ(fit()->chose_sort, "level_5");
  // Within one band nothing is drawn again.
  fit()->clip("wear_panel.man_1")->set_visible(false);
  move({452, knob_point(5).y + 4});
  run_frames();
  EXPECT_FALSE(fit()->clip("wear_panel.man_1")->visible());
  release({452, 0});
  move({452, 0});
  run_frames();
  EXPECT_EQ(fit()->chose_sort, "level_5");  // let go: the knob no longer follows
  press(knob_point(5));
  move({452, 0});
  run_frames();
  EXPECT_DOUBLE_EQ(fit()->clip("wear_panel.radio_cl")->y(), 11);
  EXPECT_EQ(fit()->chose_sort, "level_1");
}

// ---- lost presses ----

class WardrobeLostRelease : public WardrobeTest, public ::testing::WithParamInterface<bool> {};
TEST_P(WardrobeLostRelease, EndsADragAndASliderHoldWithNothingDropped) {
  // true loses the press through the app being deactivated, false through the stage cancelling the
  // pointer; both must end the hold in the same way.
  const auto lose = [] {
    if (GetParam()) {
      notify_app_deactivate();
    } else {
      runtime::stage().pointer_cancel();
    }
  };
  own(67);
  open_wardrobe(1);
  press(slot_point(1, SlotSpot::figure));
  move(cat_point(1));
  run_frames();
  ASSERT_TRUE(fit()->drag_mode);
  lose();
  EXPECT_FALSE(fit()->drag_mode);
  EXPECT_EQ(fit()->clip("up_all_zone")->num_children(), 0);
  // The release still arrives, right over a cat. The drag has already ended, so it must not dress
  // the cat.
  release(cat_point(1));
  EXPECT_EQ(key("cat_0_head"), 0);
  press(knob_point(1));
  run_frames();
  lose();
  // Were the knob still held, this move would carry it to level 20, as in the slider test.
  move({452, 600});
  run_frames();
  EXPECT_EQ(fit()->chose_sort, "level_1");
}
INSTANTIATE_TEST_SUITE_P(Ways, WardrobeLostRelease, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& way) {
                           return way.param ? "app_deactivated" : "press_cancelled";
                         });

// ---- cat focus ----

TEST_F(Wardrobe, AFocusSetByATapDescribesItsOwnCat) {
  own(67);
  open_wardrobe(1);
  // Fills the info panel with the mannequin's description first, so the tap has something stale to
  // replace before any frame runs.
  move(slot_point(1, SlotSpot::figure));
  run_frames();
  ASSERT_EQ(text("info_panel.name_tx"), std::string(items::got_set_name(67)));
  // A tap: down, up and click without a frame between.
  tap(cat_point(2));
  EXPECT_TRUE(fit()->cat_fix);
  EXPECT_EQ(fit()->chose_cat, 2);
  EXPECT_EQ(text("info_panel.name_tx"), "unnamed");
  EXPECT_EQ(text("info_panel.skill_tx"), "none");
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(fit()->clip("info_panel.pane" + std::to_string(row))->visible());
  // A click elsewhere releases it, a second tap on the cat too.
  tap(nowhere);
  EXPECT_FALSE(fit()->cat_fix);
  // The first tap sets the focus and the second one on the same cat lets it go, so the pair ends
  // where it began.
  tap(cat_point(2));
  tap(cat_point(2));
  EXPECT_FALSE(fit()->cat_fix);
}

TEST_F(Wardrobe, ARowOfAPartTheChosenCatDoesNotWearDoesNothing) {
  own(102);
  own_artifact(3);
  wear(0, 102);  // head and body; outfit 102 has no weapon
  const Place at = place_of(102);
  open_wardrobe(at.level);
  tap(chest_button_point);
  drag(slot_point(3, SlotSpot::figure), cat_point(1));
  ASSERT_EQ(key("cat0_set_2"), 3);
  tap(view_button_point(0));
  // The panel still describes a mannequin (three rows) while cat 1 is chosen and in focus.
  move(slot_point(1, SlotSpot::figure));
  run_frames();
  ASSERT_TRUE(fit()->clip("info_panel.pane3")->visible());
  // Set directly because moving the pointer onto the cat would make the panel describe the cat and
  // hide row 3, and the case would be gone.
  fit()->chose_cat = 1;
  fit()->cat_fix = true;
  tap(row_point(3));
  EXPECT_EQ(key("cat0_set_2"), 3);
  EXPECT_EQ(key("cat_0_head"), 102);
  EXPECT_EQ(key("cat_0_body"), 102);
  // The artifact's 12 attack is still in place, so the press did not even start to undress the
  // cat, which would have ended the superset.
  EXPECT_EQ(key("cat_0_attack_wear_ar"), 12);
  // A removal button of a part the cat does not wear does nothing either.
  tap(removal_point(1, 3));
  EXPECT_EQ(key("cat0_set_2"), 3);
}

// ---- layers above the screen, and the exit ----

TEST_F(Wardrobe, TipsTheTicketPanelAndDraggedClipsNeverTakeTheExitButtonsClick) {
  open_wardrobe();
  for (const char* layer : {"panel_zone", "up_all_zone"}) {
    // The panel's own clip, four times its size, serves as a cover in both upper layers, so a
    // press on the exit button has to pass through them.
    Ref<MovieClip> cover = runtime::create_clip("fit_ticket_panel");
    cover->set_scale_x(4);
    cover->set_scale_y(4);
    fit()->clip(layer)->add_child(cover);
  }
  Ref<MovieClip> tickets = fit()->clip("panel_ticket_cl");
  tickets->set_visible(true);
  tickets->set_x(600);
  tickets->set_y(0);
  Ref<MovieClip> exit = fit()->clip("menu_bt");
  const Rect b = *exit->stage_bounds();
  tap({b.x + b.w / 2, b.y + b.h / 2});
  const auto stage = traced("stage");
  // Show_Banner is asked for by the exit, so finding it last shows that the button got the click.
  EXPECT_EQ(stage.back()["name"], "Show_Banner");
}

TEST_F(Wardrobe, TheExitShowsTheBannerAndLeavesForTheMapWithNoHandlerLeft) {
  open_wardrobe();
  // Keeps the wardrobe alive after the timeline has left its frame; its address is still needed
  // for the handler keys at the end.
  Ref<Fit> wardrobe = fit();
  tap(view_button_point(0));
  const Rect b = *wardrobe->clip("menu_bt")->stage_bounds();
  tap({b.x + b.w / 2, b.y + b.h / 2});
  tap({b.x + b.w / 2, b.y + b.h / 2});  // again: the door starts over, the banner is asked twice
  int banners = 0;
  for (const auto& s : traced("stage")) banners += s["name"] == "Show_Banner" ? 1 : 0;
  EXPECT_EQ(banners, 2);
  // The limit keeps the loop from running on if the map never comes; the check after it then
  // reports the failure.
  for (int i = 0; i < 20 && main->current_label() != "map_frame"; ++i) run_frames();
  EXPECT_EQ(main->current_label(), "map_frame");
  // A handler left behind would keep calling into a screen that is gone. The keys pair the object
  // with the method, so they ask about this wardrobe only.
  EXPECT_FALSE(frame_handlers().has(member_key(wardrobe.get(), &Fit::engine_f)));
  EXPECT_FALSE(frame_handlers().has(member_key(wardrobe.get(), &Fit::go_to_game_f)));
}

}  // namespace
}  // namespace mw::test
