#pragma once
// What a prize ticket wins, on the save store.
//
// A general ticket draws at most one body, one head and one hand part that the player does not
// own yet, from the outfits of the levels opened so far: with n levels open, the first 10n - 1
// outfits of the display order; when a part kind finds nothing there, the range widens once by
// ten. With all 20 levels open (or 19 widened once) the range is the whole display order, so the
// last outfit can be drawn too. A won part is owned, counted as obtained and credited to the
// level whose foxes wear its outfit; it gets no new mark.
//
// A gold ticket grants the next artifact not yet owned in a fixed award order.
//
// A ticket is spent before its draw, so a draw that finds nothing spends it for nothing. A draw
// is one flush: the spent ticket and everything it wins reach the disk together.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/services/store.h"
#include "save/save_store.h"

namespace mw::tickets {

enum class Kind { general, gold };

// Draw outcomes: which of the body, head and hand lists held candidates. 8 (nothing found) is
// also what a gold ticket reports when every artifact is owned.
inline constexpr int outcome_all = 1;          // body, head, hand
inline constexpr int outcome_head_hand = 2;
inline constexpr int outcome_body_hand = 3;
inline constexpr int outcome_body_head = 4;
inline constexpr int outcome_hand = 5;
inline constexpr int outcome_head = 6;
inline constexpr int outcome_body = 7;
inline constexpr int outcome_nothing = 8;

// The candidates of a general draw, each in display order.
struct Candidates {
  std::vector<int> body;
  std::vector<int> head;
  std::vector<int> hand;
};

// What a general ticket won: the outcome and the outfit ids of the won parts (0: none).
struct PartsWon {
  int outcome = outcome_nothing;
  int body = 0;
  int head = 0;
  int hand = 0;

  int count() const;
  // The reveal's first slot: 4 minus the parts won (4 when nothing was won).
  int first_slot() const { return 4 - count(); }
};

// Levels 1..20 open on the map (`level_<L>` is 1).
int open_levels(const Store& sav);
// The part of the display order that n open levels draw from: its first 10n - 1 outfits
// (none for n below 1), the whole of it for n = 20 and more.
std::span<const int> draw_range(int open);
// The unowned parts that exist among the outfits of the range (an ownership key must be 0).
Candidates candidates(const Store& sav, int open);
// Candidates for n open levels, widened once to n + 1 when n is below 20 and a list is empty.
Candidates widened_candidates(const Store& sav, int open);
int outcome_of(const Candidates& lists);
// Whether outcome 1..8 wins that part (false for any other outcome).
bool outcome_wins(int outcome, PartSlot part);
// The parts, in the order body, head, hand, that draws are taken and revealed in.
inline constexpr std::array<PartSlot, 3> draw_order = {PartSlot::body, PartSlot::head, PartSlot::hand};

// The count of a kind as the panel shows it and a draw spends it, bounded as a count
// (save/save_bounds.h): a damaged count never draws for ever nor shows below 0. 0 when absent.
double ticket_count(const Store& sav, Kind kind);
// The count of a kind is above 0.
bool has_ticket(const Store& sav, Kind kind);
// Takes one general ticket when there is one, in memory: the draw on it (draw_parts) flushes the
// spend with its prizes. False (nothing written) when there is none.
bool spend_general(Store& sav);

// The parts of a general draw on a ticket already spent, from its candidate lists: for each
// non-empty list in the order body, head, hand, one candidate picked at index
// int(random() * size), owned (`<part>_<id>` 1), counted (`collect_<part>_<id>` + 1) and credited
// to its level; then one flush for the ticket and all of them, also when nothing was won. Traces
// the draw.
PartsWon draw_parts(Store& sav, const Candidates& lists, const std::function<double()>& random);

// Adds 1 to `level_collect_<L>` of the first level 1..20 whose fox outfits hold the id, in memory
// (the draw flushes it with the rest of its prizes); an id of no level changes nothing.
void ch_wear_on_level(Store& sav, double id);

// The order in which gold tickets grant the artifacts.
inline constexpr std::array<int, 21> artifact_award_order = {4,  11, 13, 15, 2, 12, 19, 3, 16, 20, 18,
                                                             14, 6,  10, 1,  21, 9, 8,  7, 17, 5};
// The first artifact of the award order that is not owned (`artifact_<a>` is 0), 0 when none.
int next_award(const Store& sav);

// Uses one gold ticket (its count must be above 0): grants the next artifact of the award order
// (`artifact_<a>` = 1), takes the ticket and flushes once. Returns the artifact, 0 when every
// artifact was owned and the ticket was spent for nothing; nothing at all without a ticket.
// Traces the draw.
int draw_gold(Store& sav);

// Both draws trace {"ev":"draw","kind":"general"|"gold","outcome":1..8,"prizes":[...]}, a prize
// being {"part":"body"|"head"|"hand","id":outfit} or {"artifact":a}; a gold ticket's outcome is
// 1 when it granted an artifact and 8 when it found none.

}  // namespace mw::tickets
