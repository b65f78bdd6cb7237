// The wardrobe's rules without a screen: views and pages, the slider's bands, what each drag
// kind writes, the whole-outfit kinds and the compare marks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/outfit_lists.h"
#include "items/part_stats.h"
#include "squad/wardrobe_rules.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {
using namespace mw::wardrobe;

struct ViewCase {
  const char* name;
  int code;
  const char* sort_name;
  int pages;
};
class Views : public ::testing::TestWithParam<ViewCase> {};
TEST_P(Views, NameTheirListAndLivePages) {
  const auto v = view(GetParam().code);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->name, GetParam().sort_name);
  EXPECT_EQ(v->pages, GetParam().pages);
}
// From 19 on, a code is the level plus 18, so level_1 is 19 and level_20 is 38.
INSTANTIATE_TEST_SUITE_P(
    Codes, Views,
    ::testing::Values(ViewCase{"all", 1, "all", 10}, ViewCase{"movie", 2, "movie", 3},
                      ViewCase{"cartoon", 3, "cartoon", 2}, ViewCase{"game", 4, "game", 3},
                      ViewCase{"anime", 5, "anime", 3}, ViewCase{"comics", 6, "comics", 2},
                      ViewCase{"lock", 7, "um_lock", 1}, ViewCase{"attack", 8, "um_attack", 2},
                      ViewCase{"see_empty", 10, "um_see_empty", 1}, ViewCase{"speed", 18, "um_speed", 1},
                      ViewCase{"level_1", 19, "level_1", 1}, ViewCase{"level_20", 38, "level_20", 1}),
    CaseName());

// Codes 0 and 39 lie right beside the valid range of 1 to 38, so a bound that is off by one at
// either end fails here.
TEST(Views, OutsideTheCodesThereIsNone) {
  for (int code : {0, -1, 39, 1000}) EXPECT_FALSE(view(code)) << code;
}

// The list of genre or skill-family view 2..18.
std::vector<int> sorted_list(int code) {
  // Codes 7 to 18 become skill families 1 to 12. Codes 2 to 6 index the genres from 0, so the cast
  // below needs a code of at least 2: code 1 would wrap round to a huge index.
  if (code > 6) return items::skill_family_outfits(code - 6);
  const auto genre = items::genre_outfits(items::genres[static_cast<std::size_t>(code - 2)]);
  return {genre.begin(), genre.end()};
}

// The live page points of every genre and skill-family view are exactly the pages its list fills.
TEST(Views, LivePagesAreThePagesTheListFills) {
  // Code 1 is left out because the all view is cut with all_view_pages, and the levels from 19 on
  // because sorted_list has no list for them.
  for (int code = 2; code <= 18; ++code) {
    const auto v = view(code);
    const std::vector<int> list = sorted_list(code);
    const auto pages = cut_pages(list, sorted_view_pages);
    // cut_pages also returns the pages that stay empty, so its size says nothing about how many
    // are live. A list of 22 outfits fills 2 of the 7 pages.
    int filled = 0;
    for (const auto& p : pages) filled += p.empty() ? 0 : 1;
    EXPECT_EQ(filled, v->pages) << v->name;
  }
}

// Nine pages of 21 and one of 11 make 200 outfits. Comparing the second page's front with index 21
// of the order catches an outfit lost or repeated at the first page break.
TEST(Pages, TheAllViewHasNinePagesOfTwentyOneAndALastOfEleven) {
  const auto pages = cut_pages(items::wears_order(), all_view_pages);
  ASSERT_EQ(pages.size(), 10u);
  for (int p = 0; p < 9; ++p) EXPECT_EQ(pages[static_cast<std::size_t>(p)].size(), 21u) << "page " << p + 1;
  EXPECT_EQ(pages[9], (std::vector<int>{127, 121, 120, 128, 32, 191, 9, 124, 125, 109, 110}));
  EXPECT_EQ(pages[0].front(), 67);
  EXPECT_EQ(pages[1].front(), items::wears_order()[21]);
}

// Skill family 2 has 22 outfits, one more than a page holds, so its second page has a single
// entry. An empty list must still give its pages, or reading index 0 in the last check would be
// out of bounds.
TEST(Pages, ARemainderFillsTheLastPageAndLaterPagesStayEmpty) {
  const auto pages = cut_pages(items::skill_family_outfits(2), sorted_view_pages);
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_EQ(pages[0].size(), 21u);
  EXPECT_EQ(pages[1], std::vector<int>{191});
  for (std::size_t p = 2; p < 7; ++p) EXPECT_TRUE(pages[p].empty());
  EXPECT_TRUE(cut_pages(std::vector<int>{}, 2)[0].empty());
}

// ---- slider ----

TEST(Slider, EachLevelRestsInItsOwnBand) {
  // A band starts at its level's resting place, 1.9 + 9.1 * level, and ends just short of the next
  // one. nextafter gives the largest double below that next start, so the check fails if the
  // boundary value moves to the wrong side. Level 20 has no next level to measure against.
  for (int level = 1; level <= 20; ++level) {
    EXPECT_EQ(slider_band(slider_y(level)), level) << level;
    if (level < 20) {
      EXPECT_EQ(slider_band(std::nextafter(slider_y(level + 1), 0.0)), level) << level;
    }
  }
  EXPECT_DOUBLE_EQ(slider_y(1), 11.0);
  EXPECT_DOUBLE_EQ(slider_y(20), 183.9);
}

struct BandCase {
  const char* name;
  double pointer_y;
  double knob;
  int band;
};
class SliderBands : public ::testing::TestWithParam<BandCase> {};
TEST_P(SliderBands, TheKnobFollowsThePointerWithinItsTrack) {
  const double y = knob_y(GetParam().pointer_y);
  EXPECT_DOUBLE_EQ(y, GetParam().knob);
  EXPECT_EQ(slider_band(y), GetParam().band);
}
// The knob is the pointer's y less 62, held between 11 and 193. Pointer 162 puts it at 100, and
// (100 - 1.9) / 9.1 is about 10.8, which rounds down to band 10. Band two starts at 20.1, so the
// knob at 20.2 is just inside it.
INSTANTIATE_TEST_SUITE_P(
    Pointer, SliderBands,
    ::testing::Values(BandCase{"far_above_the_track", -50, 11, 1}, BandCase{"top_stop", 73, 11, 1},
                      BandCase{"inside_band_one", 81, 19, 1}, BandCase{"start_of_band_two", 82.2, 20.2, 2},
                      BandCase{"middle", 162, 100, 10}, BandCase{"start_of_band_twenty", 245.9, 183.9, 20},
                      BandCase{"just_above_the_bottom", 254.9, 192.9, 20},
                      // 193 starts band 21 by the band rule; the bottom stop belongs to band 20.
                      BandCase{"bottom_stop", 255, 193, 20}, BandCase{"far_below_the_track", 900, 193, 20}),
    CaseName());

// Ties knob_bottom to the band formula: 1.9 + 191.1 is 193. Without the cap at 20, the lowest
// place the knob can reach would give level 21.
TEST(Slider, TheBottomStopIsWhereBandTwentyOneWouldBegin) {
  EXPECT_DOUBLE_EQ(1.9 + 9.1 * 21, knob_bottom);
  EXPECT_EQ(slider_band(knob_bottom), 20);
}

// ---- drops ----

struct DropCase {
  const char* name;
  int kind;
  bool clears, head, body, hand;
  int pose;
};
class Drops : public ::testing::TestWithParam<DropCase> {};
TEST_P(Drops, WriteTheirPartsAndPose) {
  const DropCase& c = GetParam();
  const auto w = drop_writes(c.kind);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->clears_all, c.clears);
  EXPECT_EQ(w->head, c.head);
  EXPECT_EQ(w->body, c.body);
  EXPECT_EQ(w->hand, c.hand);
  EXPECT_EQ(w->pose, c.pose);
}
// Kinds 1 to 3 write one part, leave clears_all false and have a pose each. Kinds 4 to 10 set
// clears_all and share pose 53, so only the parts written tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Drops,
    ::testing::Values(DropCase{"head", 1, false, true, false, false, 52}, DropCase{"body", 2, false, false, true, false, 50},
                      DropCase{"hand", 3, false, false, false, true, 51},
                      DropCase{"whole", 4, true, true, true, true, 53},
                      DropCase{"head_and_body", 5, true, true, true, false, 53},
                      DropCase{"hand_and_body", 6, true, false, true, true, 53},
                      DropCase{"hand_and_head", 7, true, true, false, true, 53},
                      DropCase{"body_only", 8, true, false, true, false, 53},
                      DropCase{"head_only", 9, true, true, false, false, 53},
                      DropCase{"hand_only", 10, true, false, false, true, 53}),
    CaseName());

TEST(Drops, OtherKindsWriteNothing) {
  for (int kind : {0, 11, -3}) EXPECT_FALSE(drop_writes(kind)) << kind;
}

// The arguments are head, body, hand, and the results are the kinds in the table above: true,
// false, true gives 7, which writes head and hand. With no button shown the result is 0, a kind
// for which drop_writes returns nothing.
TEST(Drops, TheShownButtonsGiveTheWholeOutfitKind) {
  EXPECT_EQ(whole_outfit_kind(true, true, true), 4);
  EXPECT_EQ(whole_outfit_kind(true, true, false), 5);
  EXPECT_EQ(whole_outfit_kind(false, true, true), 6);
  EXPECT_EQ(whole_outfit_kind(true, false, true), 7);
  EXPECT_EQ(whole_outfit_kind(false, true, false), 8);
  EXPECT_EQ(whole_outfit_kind(true, false, false), 9);
  EXPECT_EQ(whole_outfit_kind(false, false, true), 10);
  EXPECT_EQ(whole_outfit_kind(false, false, false), 0);
}

// ---- compare marks ----

struct CompareCase {
  const char* name;
  items::PartBonus hovered, worn;
  StatChange superset, expected;
};
class Compare : public ::testing::TestWithParam<CompareCase> {};
TEST_P(Compare, CountsWhatTheDressingReallyDoes) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(compare_change(c.hovered, c.worn, c.superset), c.expected);
}
// These are dereferenced unchecked before the tests run, so the stats tables must have a head for
// outfits 1 and 59 and a body for outfit 1.
const items::PartBonus head_1 = *items::head_stats(1);
const items::PartBonus head_59 = *items::head_stats(59);
const items::PartBonus body_1 = *items::body_stats(1);
// Each expected stat is hovered minus worn minus superset. Head 1 gives 0, 8, 8 on a bare cat;
// over head 59 the third stat becomes -17, so head 59 is worth 25 there. Hovering the part already
// worn cancels out, which leaves just the superset's 10, 8, 14 as a loss.
INSTANTIATE_TEST_SUITE_P(
    Cases, Compare,
    ::testing::Values(CompareCase{"bare_cat_head_1", head_1, {}, {}, {0, 8, 8}},
                      CompareCase{"head_59_worn", head_1, head_59, {}, {0, 8, -17}},
                      CompareCase{"bare_cat_body_1", body_1, {}, {}, {12, 11, 0}},
                      CompareCase{"own_part_in_superset_20", head_1, head_1, {10, 8, 14}, {-10, -8, -14}},
                      CompareCase{"own_part_without_superset", body_1, body_1, {}, {0, 0, 0}}),
    CaseName());

// A rise needs its plus sign added, while a fall already has its minus from the number. No change
// has no text at all, rather than a "0".
TEST(Compare, MarksShowRiseFallAndNoChange) {
  EXPECT_EQ(compare_mark(8).frame, mark_rise);
  EXPECT_EQ(compare_mark(8).text, "+8");
  EXPECT_EQ(compare_mark(-17).frame, mark_fall);
  EXPECT_EQ(compare_mark(-17).text, "-17");
  EXPECT_EQ(compare_mark(0).frame, mark_same);
  EXPECT_FALSE(compare_mark(0).text);
}

}  // namespace
}  // namespace mw::test
