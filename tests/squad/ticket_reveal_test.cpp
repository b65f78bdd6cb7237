// The reveal's slot table: which part each slot shows for each draw outcome, and that the slots
// in use always end at slot 3 and begin at the slot the draw gives.
#include "squad/ticket_reveal.h"

#include <gtest/gtest.h>

#include <optional>

#include "squad/ticket_draw.h"

namespace mw::test {
namespace {

TEST(TicketRevealSlots, EachOutcomeFillsTheLastSlotsInTheOrderBodyHeadHand) {
  constexpr std::optional<PartSlot> none;
  constexpr std::optional<PartSlot> body = PartSlot::body, head = PartSlot::head, hand = PartSlot::hand;
  struct Case {
    int outcome;
    std::optional<PartSlot> slots[3];
  };
  const Case cases[] = {
      {1, {body, head, hand}}, {2, {none, head, hand}}, {3, {none, body, hand}}, {4, {none, body, head}},
      {5, {none, none, hand}}, {6, {none, none, head}}, {7, {none, none, body}}, {8, {none, none, none}},
      {0, {none, none, none}}, {9, {none, none, none}}, {-1, {none, none, none}},
  };
  for (const Case& c : cases) {
    for (int slot = 1; slot <= 3; ++slot)
      EXPECT_EQ(tickets::slot_part(c.outcome, slot), c.slots[slot - 1]) << "outcome " << c.outcome << " slot " << slot;
    EXPECT_EQ(tickets::slot_part(c.outcome, 0), none);
    EXPECT_EQ(tickets::slot_part(c.outcome, 4), none);
  }
}

// The draw's first slot (4 minus the parts won) is the first slot that shows a part.
TEST(TicketRevealSlots, TheDrawsFirstSlotIsTheFirstFilledOne) {
  for (int outcome = 1; outcome <= 8; ++outcome) {
    tickets::PartsWon won;
    won.outcome = outcome;
    won.body = tickets::outcome_wins(outcome, PartSlot::body) ? 67 : 0;
    won.head = tickets::outcome_wins(outcome, PartSlot::head) ? 67 : 0;
    won.hand = tickets::outcome_wins(outcome, PartSlot::hand) ? 67 : 0;
    int first = 4;
    for (int slot = 3; slot >= 1; --slot)
      if (tickets::slot_part(outcome, slot)) first = slot;
    EXPECT_EQ(won.first_slot(), first) << "outcome " << outcome;
  }
}

}  // namespace
}  // namespace mw::test
