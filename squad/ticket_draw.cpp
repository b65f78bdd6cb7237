#include "squad/ticket_draw.h"

#include <algorithm>
#include <cstddef>

#include "items/outfit_lists.h"
#include "items/outfits.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/game_counts.h"
#include "save/save_bounds.h"
#include "save/save_store.h"

namespace mw::tickets {
namespace {

std::string_view count_key(Kind kind) { return kind == Kind::general ? ticket_general_key : ticket_gold_key; }

// One ticket of the kind fewer, in memory; the caller flushes it with what the ticket wins.
void take_ticket(Store& sav, Kind kind) { sav.set(count_key(kind), ticket_count(sav, kind) - 1); }

// The part kinds in the order a draw takes and reveals them.
struct PartList {
  // Member pointers tie a part to its candidate list and its result field, so one loop serves all
  // three kinds.
  PartSlot part;
  std::vector<int> Candidates::*list;
  int PartsWon::*won;
  const char* name;
};
constexpr std::array<PartList, 3> part_lists = {{{PartSlot::body, &Candidates::body, &PartsWon::body, "body"},
                                                 {PartSlot::head, &Candidates::head, &PartsWon::head, "head"},
                                                 {PartSlot::hand, &Candidates::hand, &PartsWon::hand, "hand"}}};

// An entry of a list from a number in [0, 1); a generator that strays outside still picks an
// entry of the list.
int pick(const std::vector<int>& list, double r) {
  // The list must not be empty, or the upper bound would be -1; draw_parts skips empty lists
  // first. With three entries, 0.99 gives index 2, and 1.0 gives 3, which is clamped to 2.
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(std::clamp(to_int(r * static_cast<double>(list.size())), 0, last))];
}

void trace_draw(Kind kind, int outcome, nlohmann::json prizes) {
  trace::emit("draw", {{"kind", kind == Kind::general ? "general" : "gold"}, {"outcome", outcome}, {"prizes", std::move(prizes)}});
}

}  // namespace

int PartsWon::count() const { return (body > 0 ? 1 : 0) + (head > 0 ? 1 : 0) + (hand > 0 ? 1 : 0); }

int open_levels(const Store& sav) {
  // Counts open levels wherever they are, so a gap in the sequence doesn't end the count.
  int open = 0;
  for (int level = 1; level <= level_count; ++level)
    if (save_equals(sav, level_key(level), 1)) ++open;
  return open;
}

std::span<const int> draw_range(int open) {
  const std::vector<int>& order = items::wears_order();
  // The whole order once every level is open: the rule's last outfit would otherwise stay out
  // of every draw for good.
  if (open >= level_count) return order;
  // One open level gives 9 outfits and 19 give 189, if the order is that long; 0 gives -1, clamped
  // to an empty range. The result is a view into the display order, not a copy.
  const int size = std::clamp(10 * open - 1, 0, static_cast<int>(order.size()));
  return std::span<const int>(order).first(static_cast<std::size_t>(size));
}

Candidates candidates(const Store& sav, int open) {
  Candidates lists;
  for (const int id : draw_range(open))
    for (const PartList& p : part_lists)
      if (items::part_ex(p.part, id) == 1 && save_equals(sav, part_key(p.part, id), 0)) (lists.*p.list).push_back(id);
  return lists;
}

Candidates widened_candidates(const Store& sav, int open) {
  Candidates lists = candidates(sav, open);
  // One empty list is enough to rebuild all three from the wider range, so the other kinds gain
  // candidates too. With 3 levels open the range grows from 29 to 39 outfits; with 19 it becomes
  // the whole order.
  if (open < level_count && (lists.body.empty() || lists.head.empty() || lists.hand.empty()))
    lists = candidates(sav, open + 1);
  return lists;
}

// Which of the body, head and hand lists held candidates, by outcome 1..8.
constexpr std::array<std::array<bool, 3>, 8> outcome_lists = {{{true, true, true},
                                                               {false, true, true},
                                                               {true, false, true},
                                                               {true, true, false},
                                                               {false, false, true},
                                                               {false, true, false},
                                                               {true, false, false},
                                                               {false, false, false}}};

int outcome_of(const Candidates& lists) {
  // The three flags are matched against the table rows: only hand candidates gives false, false,
  // true, the fifth row, so outcome 5.
  const std::array<bool, 3> held = {!lists.body.empty(), !lists.head.empty(), !lists.hand.empty()};
  for (std::size_t i = 0; i < outcome_lists.size(); ++i)
    if (outcome_lists[i] == held) return static_cast<int>(i) + 1;
  return outcome_nothing;
}

bool outcome_wins(int outcome, PartSlot part) {
  if (outcome < outcome_all || outcome > outcome_nothing) return false;
  // The part's position in draw_order serves as the column of outcome_lists. Outcome 2 for the
  // body reads row 1, column 0, which is false.
  const auto at = static_cast<std::size_t>(std::ranges::find(draw_order, part) - draw_order.begin());
  return outcome_lists[static_cast<std::size_t>(outcome - 1)][at];
}

double ticket_count(const Store& sav, Kind kind) { return save_bounded_or(sav, count_key(kind), bounded_count, 0); }

bool has_ticket(const Store& sav, Kind kind) { return ticket_count(sav, kind) > 0; }

bool spend_general(Store& sav) {
  if (!has_ticket(sav, Kind::general)) return false;
  take_ticket(sav, Kind::general);
  return true;
}

PartsWon draw_parts(Store& sav, const Candidates& lists, const std::function<double()>& random) {
  PartsWon won;
  won.outcome = outcome_of(lists);
  nlohmann::json prizes = nlohmann::json::array();
  for (const PartList& p : part_lists) {
    const std::vector<int>& list = lists.*p.list;
    if (list.empty()) continue;
    const int id = pick(list, random());
    sav.set(part_key(p.part, id), 1);
    save_add(sav, collect_key(p.part, id), 1);
    ch_wear_on_level(sav, id);
    won.*p.won = id;
    prizes.push_back({{"part", p.name}, {"id", id}});
  }
  // The spent ticket and all its prizes reach the disk together: a crash loses the whole draw or
  // none of it, never the prizes of a ticket already gone.
  sav.flush();
  trace_draw(Kind::general, won.outcome, std::move(prizes));
  return won;
}

void ch_wear_on_level(Store& sav, double id) {
  for (int level = 1; level <= level_count; ++level) {
    const std::span<const int> outfits = items::level_outfits(level);
    if (std::ranges::find(outfits, id) == outfits.end()) continue;
    save_add(sav, level_collect_key(level), 1);
    return;
  }
}

int next_award(const Store& sav) {
  // Ownership alone decides the next award, with no separate position stored: with 4 owned and 11
  // not, the answer is 11.
  for (const int artifact : artifact_award_order)
    if (save_equals(sav, artifact_key(artifact), 0)) return artifact;
  return 0;
}

int draw_gold(Store& sav) {
  if (!has_ticket(sav, Kind::gold)) return 0;
  const int artifact = next_award(sav);
  if (artifact > 0) sav.set(artifact_key(artifact), 1);
  take_ticket(sav, Kind::gold);
  sav.flush();
  nlohmann::json prizes = nlohmann::json::array();
  if (artifact > 0) prizes.push_back({{"artifact", artifact}});
  trace_draw(Kind::gold, artifact > 0 ? 1 : outcome_nothing, std::move(prizes));
  return artifact;
}

}  // namespace mw::tickets
