// Prize tickets on the save store: the general draw's range by open levels, its widening and its
// eight outcomes with the parts they win, the credit of a won part to its own level, the gold
// award order, tickets spent for nothing, and hostile stored values.
#include "squad/ticket_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "items/outfit_lists.h"
#include "items/outfits.h"
#include "save/save_store.h"
#include "tests/items/flush_counter.h"
#include "tests/support/seeded_random.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

using items::test::FlushCounter;
using tickets::Kind;

// Hands out the listed numbers in turn, then the last one again.
std::function<double()> numbers(std::vector<double> values) {
  return [values = std::move(values), next = std::size_t{0}]() mutable {
    const double r = values[std::min(next, values.size() - 1)];
    ++next;
    return r;
  };
}

// The store's flushes among the lines a capture kept.
int flushes_in(const TraceCapture& trace) {
  int count = 0;
  for (const auto& line : trace.of_kind("save"))
    if (line.value("op", "") == "flush") ++count;
  return count;
}

constexpr double lowest = 0;
constexpr double highest = 0.9999999;  // picks the last candidate

class TicketDraw : public ::testing::Test {
 protected:
  TicketDraw() { new_game(sav); }

  void open_levels(int count) {
    for (int level = 1; level <= level_count; ++level) sav.set(level_key(level), level <= count ? 1 : 0);
  }
  // Owns the listed parts of the first `outfits` outfits of the display order.
  void own(int outfits, std::initializer_list<PartSlot> parts) {
    for (int i = 0; i < outfits; ++i)
      for (PartSlot part : parts) sav.set(part_key(part, items::wears_order()[static_cast<std::size_t>(i)]), 1);
  }
  void own_all_but(int outfit) {
    for (const int id : items::wears_order())
      if (id != outfit) own_outfit(id);
  }
  void own_outfit(int id) {
    for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand}) sav.set(part_key(part, id), 1);
  }
  double key(std::string_view k) { return save_number_or(sav, k, -1); }
  tickets::PartsWon draw(const std::function<double()>& random) {
    sav.set(ticket_general_key, 1);
    EXPECT_TRUE(tickets::spend_general(sav));
    return tickets::draw_parts(sav, tickets::widened_candidates(sav, tickets::open_levels(sav)), random);
  }

  Store sav{"SharedObject", make_memory_store_backend()};
};

TEST_F(TicketDraw, TheRangeIsTheFirstTenNMinusOneOutfitsAndTheWholeOrderAtTwenty) {
  struct Case {
    int open;
    std::size_t size;
  };
  for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 9}, Case{2, 19}, Case{10, 99}, Case{19, 189}, Case{20, 200}, Case{21, 200}}) {
    const std::span<const int> range = tickets::draw_range(c.open);
    ASSERT_EQ(range.size(), c.size) << c.open << " open";
    if (c.size > 0) {
      EXPECT_EQ(range.front(), 67) << c.open << " open";
    }
  }
  const std::span<const int> one = tickets::draw_range(1);
  EXPECT_EQ(std::vector<int>(one.begin(), one.end()), (std::vector<int>{67, 3, 117, 116, 115, 6, 7, 50, 51}));
  EXPECT_EQ(tickets::draw_range(19).back(), items::wears_order()[188]);
  EXPECT_EQ(tickets::draw_range(20).back(), 110);  // the last outfit of the display order is in
}

TEST_F(TicketDraw, OnlyLevelsOneToTwentyMarkedOpenCount) {
  EXPECT_EQ(tickets::open_levels(sav), 1);  // a new game
  sav.set(level_key(21), 1);
  sav.set(level_key(2), 2);
  sav.set(level_key(3), std::numeric_limits<double>::quiet_NaN());
  sav.remove(level_key(4));
  sav.set(level_key(5), 1);
  EXPECT_EQ(tickets::open_levels(sav), 2);
}

TEST_F(TicketDraw, CandidatesAreTheUnownedPartsThatExistInTheRange) {
  const tickets::Candidates lists = tickets::candidates(sav, 1);
  const std::vector<int> nine = {67, 3, 117, 116, 115, 6, 7, 50, 51};
  EXPECT_EQ(lists.body, nine);
  EXPECT_EQ(lists.head, nine);
  EXPECT_EQ(lists.hand, (std::vector<int>{67, 3, 116, 115, 6, 7, 50, 51}));  // 117 has no weapon
  sav.set(part_key(PartSlot::head, 3), 1);
  sav.remove(part_key(PartSlot::body, 7));                                     // absent is not unowned
  sav.set(part_key(PartSlot::hand, 6), std::numeric_limits<double>::quiet_NaN());  // nor is NaN
  const tickets::Candidates after = tickets::candidates(sav, 1);
  EXPECT_EQ(after.head, (std::vector<int>{67, 117, 116, 115, 6, 7, 50, 51}));
  EXPECT_EQ(after.body, (std::vector<int>{67, 3, 117, 116, 115, 6, 50, 51}));
  EXPECT_EQ(after.hand, (std::vector<int>{67, 3, 116, 115, 7, 50, 51}));
}

// With level 1 open, owning a kind of part throughout the first 19 outfits empties its list even
// after the widening: every pattern of empty lists gives its outcome and its first reveal slot.
TEST_F(TicketDraw, EachPatternOfEmptyListsGivesItsOutcome) {
  struct Case {
    std::vector<PartSlot> owned;
    int outcome;
    int body, head, hand;  // won with the lowest number: the first candidate of each list
  };
  const int first_head = 67, first_body = 67, first_hand = 67;
  const Case cases[] = {
      {{}, 1, first_body, first_head, first_hand},
      {{PartSlot::body}, 2, 0, first_head, first_hand},
      {{PartSlot::head}, 3, first_body, 0, first_hand},
      {{PartSlot::hand}, 4, first_body, first_head, 0},
      {{PartSlot::body, PartSlot::head}, 5, 0, 0, first_hand},
      {{PartSlot::body, PartSlot::hand}, 6, 0, first_head, 0},
      {{PartSlot::head, PartSlot::hand}, 7, first_body, 0, 0},
      {{PartSlot::body, PartSlot::head, PartSlot::hand}, 8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("outcome " + std::to_string(c.outcome));
    new_game(sav);
    for (PartSlot part : c.owned) own(19, {part});
    const tickets::PartsWon won = draw(numbers({lowest}));
    EXPECT_EQ(won.outcome, c.outcome);
    EXPECT_EQ(won.body, c.body);
    EXPECT_EQ(won.head, c.head);
    EXPECT_EQ(won.hand, c.hand);
    EXPECT_EQ(won.first_slot(), 4 - won.count());
    EXPECT_EQ(won.first_slot(), c.outcome == 1 ? 1 : c.outcome <= 4 ? 2 : c.outcome <= 7 ? 3 : 4);
  }
}

TEST_F(TicketDraw, AnEmptyListWidensTheRangeOnceAndRebuildsAllThree) {
  own(9, {PartSlot::body});  // every body of the first 9 outfits
  const tickets::PartsWon won = draw(numbers({highest}));
  EXPECT_EQ(won.outcome, 1);
  // All three lists come from the first 19 outfits now: their last candidates are won.
  EXPECT_EQ(won.body, 19);
  EXPECT_EQ(won.head, 82);  // outfit 19 has no head
  EXPECT_EQ(won.hand, 19);
}

TEST_F(TicketDraw, TheRangeWidensNoFurtherThanOnce) {
  own(19, {PartSlot::body});
  ASSERT_FALSE(tickets::candidates(sav, 3).body.empty());  // bodies lie beyond the widened range
  const tickets::PartsWon won = draw(numbers({lowest}));
  EXPECT_EQ(won.outcome, 2);
  EXPECT_EQ(won.body, 0);
  EXPECT_EQ(won.first_slot(), 2);
}

TEST_F(TicketDraw, AWonPartIsOwnedCountedAndCreditedToTheLevelOfItsOutfitWithNoNewMark) {
  own(8, {PartSlot::body, PartSlot::head, PartSlot::hand});  // all of level 1
  sav.flush();
  FlushCounter flushes;
  sav.set(ticket_general_key, 2);
  ASSERT_TRUE(tickets::spend_general(sav));
  const tickets::PartsWon won = tickets::draw_parts(sav, tickets::widened_candidates(sav, 1), numbers({lowest}));
  EXPECT_EQ(won.outcome, 1);
  EXPECT_EQ(won.body, 51);  // the first outfit of level 2, in level 1's range
  EXPECT_EQ(won.head, 51);
  EXPECT_EQ(won.hand, 51);
  for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand}) {
    EXPECT_EQ(key(part_key(part, 51)), 1);
    EXPECT_EQ(key(collect_key(part, 51)), 1);
    EXPECT_EQ(key(see_key(part, 51)), 0);  // a ticket gives no new mark
  }
  EXPECT_EQ(key(level_collect_key(2)), 3);
  EXPECT_EQ(key(level_collect_key(1)), 0);
  EXPECT_EQ(key(ticket_general_key), 1);
  EXPECT_EQ(flushes.count(), 1);  // the ticket and its three parts together
}

TEST_F(TicketDraw, ATicketThatFindsNothingIsSpentForNothing) {
  own(19, {PartSlot::body, PartSlot::head, PartSlot::hand});
  sav.set(ticket_general_key, 3);
  sav.flush();
  const Store::Data before = sav.data();
  TraceCapture trace;
  trace.start();
  ASSERT_TRUE(tickets::spend_general(sav));
  const tickets::PartsWon won = tickets::draw_parts(sav, tickets::widened_candidates(sav, 1), numbers({lowest}));
  EXPECT_EQ(won.outcome, 8);
  EXPECT_EQ(won.first_slot(), 4);
  Store::Data expected = before;
  expected[std::string(ticket_general_key)] = 2;
  EXPECT_EQ(sav.data(), expected);  // only the count changed
  EXPECT_EQ(flushes_in(trace), 1);
  const TraceLines draws = trace.of_kind("draw");
  ASSERT_EQ(draws.size(), 1U);
  EXPECT_EQ(draws[0]["kind"], "general");
  EXPECT_EQ(draws[0]["outcome"], 8);
  EXPECT_TRUE(draws[0]["prizes"].empty());
}

TEST_F(TicketDraw, NoTicketNoDraw) {
  for (const double count : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    sav.set(ticket_general_key, count);
    sav.set(ticket_gold_key, count);
    sav.flush();
    FlushCounter flushes;
    EXPECT_FALSE(tickets::spend_general(sav));
    EXPECT_EQ(tickets::draw_gold(sav), 0);
    EXPECT_EQ(key(artifact_key(4)), 0);
    EXPECT_EQ(flushes.count(), 0);
  }
  sav.remove(ticket_general_key);
  EXPECT_FALSE(tickets::spend_general(sav));
  EXPECT_FALSE(sav.has(ticket_general_key));
}

TEST_F(TicketDraw, WithTwentyOpenLevelsTheLastOutfitCanBeDrawn) {
  open_levels(20);
  own_all_but(110);  // 110 has a head and a body, no weapon
  const tickets::PartsWon won = draw(numbers({lowest}));
  EXPECT_EQ(won.outcome, 4);
  EXPECT_EQ(won.body, 110);
  EXPECT_EQ(won.head, 110);
  EXPECT_EQ(won.hand, 0);
  EXPECT_EQ(key(level_collect_key(20)), 2);
}

TEST_F(TicketDraw, NineteenOpenLevelsWidenToTheWholeOrder) {
  open_levels(19);
  own_all_but(110);
  EXPECT_TRUE(tickets::candidates(sav, 19).body.empty());
  const tickets::PartsWon won = draw(numbers({lowest}));
  EXPECT_EQ(won.outcome, 4);
  EXPECT_EQ(won.body, 110);
}

TEST_F(TicketDraw, StrayRandomNumbersStillPickAnEntryOfTheList) {
  struct Case {
    double r;
    int body;
  };
  for (const Case c : {Case{-0.5, 67}, Case{1.0, 51}, Case{7.0, 51}, Case{std::numeric_limits<double>::quiet_NaN(), 67}}) {
    new_game(sav);
    EXPECT_EQ(draw(numbers({c.r})).body, c.body) << "r " << c.r;
  }
}

// Seeded draws on a new game until nothing is left: every ticket wins parts that were unowned and
// are now owned, the outcomes follow the lists as they empty, and the last ticket wins nothing
// once every part of the first 19 outfits is owned.
TEST_F(TicketDraw, SeededDrawsUseUpTheRangeWithoutRepeats) {
  const std::function<double()> random = seeded_random(20261227);
  std::set<std::pair<int, int>> won_parts;  // (part, id)
  int tickets_used = 0;
  std::vector<int> outcomes;
  for (;; ++tickets_used) {
    ASSERT_LT(tickets_used, 60) << "the draw never ran dry";
    const tickets::Candidates before = tickets::widened_candidates(sav, 1);
    const tickets::PartsWon won = draw(random);
    outcomes.push_back(won.outcome);
    EXPECT_EQ(won.outcome, tickets::outcome_of(before));
    if (won.outcome == 8) break;
    const std::pair<int, const std::vector<int>*> picks[] = {{won.body, &before.body}, {won.head, &before.head}, {won.hand, &before.hand}};
    for (int i = 0; i < 3; ++i) {
      const auto [id, list] = picks[i];
      if (list->empty()) {
        EXPECT_EQ(id, 0);
        continue;
      }
      EXPECT_NE(std::find(list->begin(), list->end(), id), list->end());
      EXPECT_TRUE(won_parts.insert({i, id}).second) << "part " << i << " of outfit " << id << " won twice";
    }
  }
  // 19 bodies, 18 heads (19 has none), 13 weapons of the first 19 outfits.
  EXPECT_EQ(won_parts.size(), 19U + 18U + 13U);
  EXPECT_EQ(tickets_used, 19);  // the bodies run out last
  EXPECT_EQ(outcomes.front(), 1);
  EXPECT_EQ(outcomes[tickets_used - 1], 7);  // the last bodies come alone
}

TEST_F(TicketDraw, GoldTicketsGrantTheArtifactsInTheAwardOrderThenNothing) {
  sav.set(ticket_gold_key, 22);
  sav.flush();
  TraceCapture trace;
  trace.start();
  std::vector<int> granted;
  for (int i = 0; i < 21; ++i) granted.push_back(tickets::draw_gold(sav));
  EXPECT_EQ(granted, std::vector<int>(tickets::artifact_award_order.begin(), tickets::artifact_award_order.end()));
  EXPECT_EQ(granted[0], 4);
  EXPECT_EQ(granted[1], 11);
  EXPECT_EQ(granted[14], 1);
  EXPECT_EQ(granted[20], 5);
  for (int a = 1; a <= artifact_count; ++a) EXPECT_EQ(key(artifact_key(a)), 1) << "artifact " << a;
  EXPECT_EQ(flushes_in(trace), 21);
  // All 21 owned: the ticket is spent, nothing granted.
  EXPECT_EQ(tickets::next_award(sav), 0);
  EXPECT_EQ(tickets::draw_gold(sav), 0);
  EXPECT_EQ(key(ticket_gold_key), 0);
  EXPECT_EQ(flushes_in(trace), 22);
  const TraceLines draws = trace.of_kind("draw");
  ASSERT_EQ(draws.size(), 22U);
  EXPECT_EQ(draws[0]["kind"], "gold");
  EXPECT_EQ(draws[0]["outcome"], 1);
  EXPECT_EQ(draws[0]["prizes"], nlohmann::json::parse(R"([{"artifact":4}])"));
  EXPECT_EQ(draws[21]["outcome"], 8);
  EXPECT_TRUE(draws[21]["prizes"].empty());
}

TEST_F(TicketDraw, AGoldTicketSkipsWhatIsOwnedOrUnreadable) {
  sav.set(artifact_key(4), 1);
  sav.remove(artifact_key(11));  // absent is not unowned
  sav.set(artifact_key(13), std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(tickets::next_award(sav), 15);
  sav.set(ticket_gold_key, 1);
  EXPECT_EQ(tickets::draw_gold(sav), 15);
}

TEST_F(TicketDraw, TheGeneralDrawTracesItsPrizesInRevealOrder) {
  TraceCapture trace;
  trace.start();
  draw(numbers({lowest, highest, lowest}));
  const TraceLines draws = trace.of_kind("draw");
  ASSERT_EQ(draws.size(), 1U);
  EXPECT_EQ(draws[0]["kind"], "general");
  EXPECT_EQ(draws[0]["outcome"], 1);
  EXPECT_EQ(draws[0]["prizes"], nlohmann::json::parse(R"([{"part":"body","id":67},{"part":"head","id":51},{"part":"hand","id":67}])"));
}

TEST(TicketLevelCredit, CreditsTheOneLevelWhoseFoxesWearTheOutfit) {
  struct Case {
    double id;
    int level;  // 0: none
  };
  const Case cases[] = {{67, 1}, {50, 1}, {51, 2}, {110, 20}, {24, 10}, {0, 0}, {201, 0}, {-67, 0}, {67.5, 0},
                        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) {
    Store sav("SharedObject", make_memory_store_backend());
    new_game(sav);
    FlushCounter flushes;
    tickets::ch_wear_on_level(sav, c.id);
    for (int level = 1; level <= level_count; ++level)
      EXPECT_EQ(*sav.get(level_collect_key(level)), level == c.level ? 1 : 0) << "id " << c.id << " level " << level;
    EXPECT_EQ(flushes.count(), 0) << "id " << c.id;  // the draw flushes the credit with its other prizes
  }
}

}  // namespace
}  // namespace mw::test
