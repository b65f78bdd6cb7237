/*
 * Maps a reveal slot to the won part it shows, packing the won parts against the last slot.
 */
#include "squad/ticket_reveal.h"

#include <vector>

#include "squad/ticket_draw.h"

namespace mw::tickets {

std::optional<PartSlot> slot_part(int outcome, int slot) {
  std::vector<PartSlot> won;
  for (PartSlot part : draw_order)
    if (outcome_wins(outcome, part)) won.push_back(part);
  // Two won parts give first = 2, so slot 1 stays empty.
  const int first = reveal_end_slot - static_cast<int>(won.size());
  if (slot < first || slot >= reveal_end_slot) return std::nullopt;
  return won[static_cast<std::size_t>(slot - first)];
}

}  // namespace mw::tickets
