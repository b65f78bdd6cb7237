// The wardrobe's tutorial steps: the first visit (dressing), the first visit with a ticket, the
// first on which a whole outfit can be put on, the first with an artifact. At most one starts on
// a visit: the first flag still "not yet" decides, and when its condition fails nothing starts
// and the later steps wait behind it. A step's flag is written when it starts, so leaving the
// screen half way never shows it again.
//
// The ticket and artifact steps switch the wardrobe's input off until the player has done what
// the tip asks: the pointer-down, pointer-up and click handlers are removed; the ticket panel's
// click handler, the exit button and the frame loop stay. Tips lie in `panel_zone`, which takes
// no pointer presses, so a tip never takes the exit button's click.
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/main_timeline.h"
#include "squad/ticket_draw.h"
#include "squad/ticket_reveal.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
// Tutorial flags of the wardrobe's steps.
constexpr int first_visit_flag = 7;
constexpr int ticket_flag = 9;
constexpr int whole_outfit_flag = 10;
constexpr int artifact_flag = 11;

bool some_cat_wears_a_part(const Store& sav) {
  for (int k = 0; k < cat_count; ++k)
    for (PartSlot part : {PartSlot::body, PartSlot::hand, PartSlot::head})
      if (save_number_or(sav, cat_wear_key(k, part), 0) > 0) return true;
  return false;
}

bool some_artifact_owned(const Store& sav) {
  for (int a = 1; a <= artifact_count; ++a)
    if (save_equals(sav, artifact_key(a), 1)) return true;
  return false;
}

void start_step(Store& sav, int flag) {
  set_tuto(sav, flag, TutoState::shown);
  sav.flush();
}
}  // namespace

void Fit::start_tutorial() {
  Store& sav = Main::sav();
  if (tuto_is(sav, first_visit_flag, TutoState::not_yet)) {
    start_step(sav, first_visit_flag);
    show_tip("tuto7_vaz");
    registrations_.add_frame_handler(this, &Fit::tuto7_f);
  } else if (tuto_is(sav, ticket_flag, TutoState::not_yet)) {
    if (!tickets::has_ticket(sav, tickets::Kind::gold) && !tickets::has_ticket(sav, tickets::Kind::general)) return;
    show_tip("tuto14_vaz");
    registrations_.add_frame_handler(this, &Fit::tuto14_f);
    switch_input_off();
    start_step(sav, ticket_flag);
  } else if (tuto_is(sav, whole_outfit_flag, TutoState::not_yet)) {
    if (!whole_outfit_on_page()) return;
    start_step(sav, whole_outfit_flag);
    show_tip("tuto15_vaz");
    registrations_.add_event_listener(runtime::stage(), event::click, this, &Fit::tuto15_f);
  } else if (tuto_is(sav, artifact_flag, TutoState::not_yet)) {
    if (!some_artifact_owned(sav)) return;
    switch_input_off();
    registrations_.add_event_listener(runtime::stage(), event::click, this, &Fit::tuto16_f);
    show_tip("tuto16_vaz");
    start_step(sav, artifact_flag);
  }
}

// A visible mannequin of the opening page whose whole outfit can be dragged onto a cat: every
// part it has is owned and worn by no cat.
bool Fit::whole_outfit_on_page() const {
  for (int n = 1; n <= slot_count; ++n) {
    Ref<MovieClip> s = slot(n);
    if (!s->visible()) continue;
    bool whole = true;
    for (const char* button : {"head_bt", "body_bt", "hand_bt"}) whole = allows_whole_outfit(*s->clip(button)) && whole;
    if (whole) return true;
  }
  return false;
}

void Fit::switch_input_off() {
  Stage& stage = runtime::stage();
  registrations_.remove_event_listener(stage, event::mouse_down, this, &Fit::map_drag_f);
  registrations_.remove_event_listener(stage, event::mouse_up, this, &Fit::map_up_f);
  registrations_.remove_event_listener(stage, event::click, this, &Fit::click_f);
}

void Fit::show_tip(const char* tip) {
  Ref<MovieClip> zone = clip("panel_zone");
  DataMovieClip::_re(tuto_cl, zone);
  tuto_cl = DataMovieClip::_sp(tuto_cl, tip, zone, 0, 0);
}

void Fit::remove_tip() {
  DataMovieClip::_re(tuto_cl, clip("panel_zone"));
  tuto_cl = nullptr;
}

// ---- the first visit ----

void Fit::tuto7_f() {
  if (!some_cat_wears_a_part(Main::sav())) return;
  registrations_.remove_frame_handler(this, &Fit::tuto7_f);
  show_tip("tuto8_vaz");  // stays until the screen closes
}

// ---- the ticket ----

void Fit::tuto14_f() {
  if (!ticket_mode) return;
  registrations_.remove_frame_handler(this, &Fit::tuto14_f);
  registrations_.add_frame_handler(this, &Fit::tuto14_2_f);
  show_tip("tuto14_2_vaz");
}

void Fit::tuto14_2_f() {
  if (ticket_wear_new_status < tickets::reveal_artifact) return;  // no reveal has started
  registrations_.remove_frame_handler(this, &Fit::tuto14_2_f);
  remove_tip();
  Stage& stage = runtime::stage();
  registrations_.add_event_listener(stage, event::mouse_down, this, &Fit::map_drag_f);
  registrations_.add_event_listener(stage, event::mouse_up, this, &Fit::map_up_f);
  registrations_.add_event_listener(stage, event::click, this, &Fit::click_f);
  registrations_.add_frame_handler(this, &Fit::ticket_f);
}

// ---- the whole outfit ----

void Fit::tuto15_f() {
  registrations_.remove_event_listener(runtime::stage(), event::click, this, &Fit::tuto15_f);
  remove_tip();
}

// ---- the artifact ----

void Fit::tuto16_f() {
  if (!over(clip("wear_panel.chest_bt"))) return;
  registrations_.remove_event_listener(runtime::stage(), event::click, this, &Fit::tuto16_f);
  registrations_.add_event_listener(runtime::stage(), event::click, this, &Fit::tuto17_f);
  show_tip("tuto17_vaz");
  open_artifact_panel();
}

void Fit::tuto17_f() {
  // The handlers of the opening again: only the three switched off come back, at the end.
  add_screen_handlers();
  registrations_.remove_event_listener(runtime::stage(), event::click, this, &Fit::tuto17_f);
  remove_tip();
}

}  // namespace mw
