// The wardrobe's ticket panel: opening and closing it, the general and gold draws, and the reveal
// of what they won. The draws write the save store in the click that uses the ticket
// (squad/ticket_draw.h); the reveal only shows the prizes and then redraws the item panel.
#include "platform/display/frame_handlers.h"
#include "platform/services/num.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/main_timeline.h"
#include "squad/ticket_draw.h"
#include "squad/ticket_reveal.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
using tickets::reveal_artifact;
using tickets::reveal_idle;
using tickets::reveal_parts;
// The two phases a parts reveal alternates between for each prize: counting down frames, then
// playing the ray that carries the picture.
constexpr int phase_waiting = 1, phase_ray = 2;
}  // namespace

// While the panel is closed, a click can only open it, and the return keeps that same click from
// also reaching a button inside.
void Fit::click_ticket_f() {
  Ref<MovieClip> panel = clip("panel_ticket_cl");
  if (!ticket_mode) {
    if (over(clip("ticket_bt"))) {
      ticket_mode = true;
      panel->set_visible(true);
      refresh_ticket();
    }
    return;
  }
  // Clicks are ignored during a reveal. A second draw would overwrite the prize fields and
  // ticket_cl that ticket_f is still using.
  if (ticket_wear_new_status != reveal_idle) return;
  Store& sav = Main::sav();
  if (over(panel->clip("close_bt"))) {
    ticket_mode = false;
    panel->set_visible(false);
  }
  // A kind with no ticket left ignores clicks on its picture, so the draws below need no count
  // check of their own.
  if (tickets::has_ticket(sav, tickets::Kind::general) && over(panel->clip("telo_1"))) general_ticket();
  if (tickets::has_ticket(sav, tickets::Kind::gold) && over(panel->clip("telo_2"))) gold_ticket();
}

// Reads the counts from the save, so it has to be called after a ticket is spent.
void Fit::refresh_ticket() {
  const Store& sav = Main::sav();
  Ref<MovieClip> panel = clip("panel_ticket_cl");
  panel->text_field("ticket1_tx")->set_text(num_to_text(to_int(tickets::ticket_count(sav, tickets::Kind::general))));
  panel->text_field("ticket2_tx")->set_text(num_to_text(to_int(tickets::ticket_count(sav, tickets::Kind::gold))));
}

// Spends the ticket first, so a draw that wins nothing still costs one. The parts are drawn at
// once, and ticket_f later shows them one after another.
void Fit::general_ticket() {
  Store& sav = Main::sav();
  tickets::spend_general(sav);
  refresh_ticket();
  const tickets::Candidates lists = tickets::widened_candidates(sav, tickets::open_levels(sav));
  temp_arr = lists.body;
  temp_arr2 = lists.head;
  temp_arr3 = lists.hand;
  const tickets::PartsWon won = tickets::draw_parts(sav, lists, services().random);
  ticket_wear_new_status_getting = won.outcome;
  // A part not won leaves its field as the last ticket left it: no slot of this reveal reads it.
  if (won.body > 0) rnd_item_got = won.body;
  if (won.head > 0) rnd_item_got2 = won.head;
  if (won.hand > 0) rnd_item_got3 = won.hand;
  ticket_wear_status_across = phase_waiting;
  ticket_new_wear = won.first_slot();
  // Leaves before the status moves off idle, so no reveal runs and the panel takes the next click.
  if (won.outcome == tickets::outcome_nothing) return;
  ticket_time_new_wear = tickets::reveal_wait;
  ticket_wear_new_status = reveal_parts;
  registrations_.add_frame_handler(this, &Fit::ticket_f);
}

// Draws an artifact; 0 means none was won, and the count is refreshed in either case. The ray
// starts immediately, without the countdown of a parts reveal.
void Fit::gold_ticket() {
  Store& sav = Main::sav();
  ele_for_ticket = tickets::draw_gold(sav);
  refresh_ticket();
  if (ele_for_ticket == 0) return;
  // Shared with general_ticket, which keeps the body outfit here. The reveal status tells ticket_f
  // how to read it.
  rnd_item_got = ele_for_ticket;
  ticket_wear_new_status = reveal_artifact;
  ticket_cl = DataMovieClip::_sp(ticket_cl, "ray_vaz", clip("up_all_zone"), tickets::ray_x, tickets::ray_y);
  registrations_.add_frame_handler(this, &Fit::ticket_f);
}

// ---- the reveal ----

void Fit::ticket_f() {
  // The exit may take the reveal off in the frame it still has a turn in: a leaving screen shows
  // nothing more.
  if (!has_frame_handler(this, &Fit::ticket_f)) return;
  Ref<MovieClip> zone = clip("up_all_zone");
  if (ticket_wear_new_status == reveal_artifact) {
    // The artifact's picture is set while the ray clip plays, and the clip then jumps on to the
    // frame where the artifact is shown.
    if (DataMovieClip::_frame2(ticket_cl, tickets::artifact_picture_frame) == 1) {
      ticket_cl->clip("chest_1.arr_cl")->goto_and_stop(rnd_item_got);
      ticket_cl->goto_and_play(tickets::artifact_shown_frame);
    }
    if (DataMovieClip::_frame(ticket_cl) == 1) {
      DataMovieClip::_re(ticket_cl, zone);
      end_reveal();
    }
    return;
  }
  if (ticket_wear_new_status != reveal_parts) return;
  if (ticket_wear_status_across == phase_waiting) {
    // The ray appears on the call that takes the counter below 0: a wait of 3 returns at 2, 1 and
    // 0 and goes on at -1, the fourth call.
    ticket_time_new_wear -= 1;
    if (ticket_time_new_wear >= 0) return;
    ticket_cl = DataMovieClip::_sp(ticket_cl, "ray2_vaz", zone, tickets::ray_x, tickets::ray_y);
    ticket_wear_status_across = phase_ray;
    show_prize(ticket_cl->clip("cl_cl"));
    // From here on the field names the next slot, which is why the end check below compares it
    // with reveal_end_slot after the ray is over.
    ticket_new_wear += 1;
    return;
  }
  if (DataMovieClip::_frame(ticket_cl) == 1) {
    ticket_wear_status_across = phase_waiting;
    DataMovieClip::_re(ticket_cl, zone);
    ticket_time_new_wear = tickets::reveal_wait;
    // Otherwise the reveal stays registered in the waiting phase and counts down to the next slot.
    if (ticket_new_wear == tickets::reveal_end_slot) end_reveal();
  }
}

// Puts the prize of the current slot into the ray's holder. A slot without a part leaves the
// holder empty.
void Fit::show_prize(const Ref<MovieClip>& holder) {
  const std::optional<PartSlot> part = tickets::slot_part(ticket_wear_new_status_getting, ticket_new_wear);
  if (!part) return;
  const auto picture = [&](const char* symbol, int outfit, double x, double y) {
    // Frame 1 stands for outfit 0, so outfit 12 is on frame 13.
    DataMovieClip::_sp(nullptr, symbol, holder, x, y)->clip("h2")->goto_and_stop(1 + outfit);
  };
  switch (*part) {
    case PartSlot::body: picture("body_arr_vaz", rnd_item_got, 0, 0); break;
    case PartSlot::head: picture("head_arr_vaz", rnd_item_got2, 0, 0); break;
    case PartSlot::hand:
      // A hand prize is drawn once per offset in hand_pictures, all with the same outfit.
      for (const tickets::Offset& at : tickets::hand_pictures) picture("hand_arr_vaz", rnd_item_got3, at.x, at.y);
      break;
  }
}

// Returns to idle, which lets click_ticket_f take clicks again, and redraws whichever page is open
// so that it reflects the save after the draw.
void Fit::end_reveal() {
  ticket_wear_new_status = reveal_idle;
  registrations_.remove_frame_handler(this, &Fit::ticket_f);
  if (panel_mode == 1) {
    load_man_page();
  } else {
    show_artifact_slots();
  }
}

}  // namespace mw
