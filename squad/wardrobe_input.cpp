// The wardrobe's input: the frame loop (drags following the pointer, the level slider, hover
// information, compare marks) and the pointer handlers (drags and drops, the cat focus, the
// removal buttons and rows, the item panel's buttons).
#include "items/outfits.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/data_movie_clip.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {
constexpr int first_reaction_pose = 49, last_reaction_pose = 53;
constexpr int row_removal_rest = 1;
constexpr int artifact_panel = 2;
// A chose_cat value for "the panel describes an item". It is not 0, so engine_f doesn't clear the
// panel, and click_f treats chose_cat as a cat only within 1..cat_count.
constexpr int describes_item = 10;

struct PartButton {
  const char* name;
  int kind;  // the drag kind of the part
  items::Part part;
};
constexpr PartButton part_buttons[] = {{"head_bt", wardrobe::drag_head, items::Part::head},
                                       {"body_bt", wardrobe::drag_body, items::Part::body},
                                       {"hand_bt", wardrobe::drag_hand, items::Part::hand}};

struct ViewButton {
  const char* name;
  int code;
};
constexpr ViewButton view_buttons[] = {{"all_bt", 1},   {"movie_bt", 2}, {"cartoon_bt", 3},
                                       {"game_bt", 4},  {"anime_bt", 5}, {"comics_bt", 6}};
// Sort button i asks for view 6 + i: button 1 gives view 7, um_lock, and button 12 gives view 18,
// um_speed. The button order must follow sorted_views.
constexpr int first_sort_button_code = 7;
constexpr int sort_button_count = 12;

// A part button that can give a drag: shown, owned, and worn by no cat.
bool draggable(const MovieClip& button) {
  return button.visible() && button.current_frame() == Fit::button_owned && !button.clip("wear_cl")->visible();
}
}  // namespace

// A hidden button doesn't block the drag, since the outfit then goes without that part. A shown
// one must be on the owned frame, and a wear_cl mark blocks in both cases.
bool Fit::allows_whole_outfit(const MovieClip& button) {
  return !button.clip("wear_cl")->visible() && (!button.visible() || button.current_frame() == button_owned);
}

// ---- frame loop ----

void Fit::engine_f() {
  // An open ticket panel stops the whole loop, so hover, slider and dragged clips stand still
  // until it closes.
  if (ticket_mode) return;
  if (drag_mode) follow_pointer(drag_cl);
  if (drag2_mode) follow_pointer(drag2_cl);
  if (drag_radio) move_slider();
  end_reaction_poses();
  show_removal_buttons();
  // Hover resets chose_cat and rewrites the panel, so it is skipped while a cat has the focus. The
  // row removals run only then, because the rows belong to that cat.
  if (!cat_fix) hover();
  if (cat_fix) play_row_removals();
  if (panel_mode == 1) show_compare_marks();
  // Must come after hover, which leaves chose_cat at 0 when the pointer is on nothing the panel
  // can describe.
  if (chose_cat == 0) clear_info_panel();
}

void Fit::follow_pointer(const Ref<MovieClip>& dragged) const {
  const Stage& stage = runtime::stage();
  const Matrix at = concatenated_matrix();
  // Takes this clip's own stage offset off the pointer: with tx 20, a pointer at 120 gives x 100.
  dragged->set_x(stage.mouse_x() - at.tx);
  dragged->set_y(stage.mouse_y() - at.ty);
}

void Fit::move_slider() {
  Ref<MovieClip> knob = clip("wear_panel.radio_cl");
  // A pointer 160 below this clip's origin puts the knob at 160 - 62 = 98. That lies in band 10
  // (92.9 up to 102), so level 10 and view 28 are loaded.
  knob->set_y(wardrobe::knob_y(runtime::stage().mouse_y() - concatenated_matrix().ty));
  const int level = wardrobe::slider_band(knob->y());
  // The list is reloaded only when the knob enters another band, not on each frame of the drag.
  if (level == page_for_level) return;
  page_for_level = level;
  knob->text_field("n_tx")->set_text(num_to_text(level));
  load_man(wardrobe::level_view(level));
  load_man_page();
}

void Fit::end_reaction_poses() {
  for (int n = 1; n <= cat_count; ++n) {
    const int pose = pose_of(n)->current_frame();
    // A reaction plays until its figure reaches the last frame. The figure is then fetched again
    // after the change to idle and dressed from there.
    if (pose < first_reaction_pose || pose > last_reaction_pose || !figure_of(n)->on_last_frame()) continue;
    set_pose(n, pose_idle);
    load_dress(*figure_of(n), n);
  }
}

void Fit::show_removal_buttons() {
  const Store& sav = Main::sav();
  for (int n = 1; n <= cat_count; ++n) clip(numbered_name("remove_clothes_", n))->set_visible(false);
  for (int n = 1; n <= cat_count; ++n) {
    if (!over(clip(numbered_name("telo_", n)))) continue;
    Ref<MovieClip> buttons = clip(numbered_name("remove_clothes_", n));
    buttons->set_visible(true);
    for (const PartButton& b : part_buttons)
      buttons->clip(numbered_name("c_", b.kind))->set_visible(save_int_or(sav, cat_wear_key(n - 1, b.part), 0) != 0);
  }
}

void Fit::hover() {
  // Starts each frame from "nothing pointed at". Artifacts, cats and mannequins are then tried in
  // that order, and a later hit overwrites both chose_cat and the panel text of an earlier one.
  chose_cat = 0;
  if (panel_mode == artifact_panel) {
    for (int a = 1; a <= slot_count; ++a) {
      Ref<MovieClip> c = chest(a);
      if (!c->clip("arr_cl")->visible() || !over(c->clip("telo"))) continue;
      chose_cat = describes_item;
      info()->text_field("name_tx")->set_text("artifact №" + num_to_text(a));
      load_info_chest(a);
      break;
    }
  }
  for (int n = 1; n <= cat_count; ++n) clip(numbered_name("p_", n))->set_visible(false);
  for (int n = 1; n <= cat_count; ++n)
    if (over(clip(numbered_name("telo_", n)))) clip(numbered_name("p_", n))->set_visible(true);
  for (int n = 1; n <= cat_count; ++n) {
    if (!over(clip(numbered_name("telo_", n)))) continue;
    if (chose_cat != n) {
      chose_cat = n;
      load_info_wear_cat(n - 1);
    }
    clip(numbered_name("remove_clothes_", n))->set_visible(true);
  }
  if (panel_mode != 1) return;
  for (int n = 1; n <= slot_count; ++n) {
    Ref<MovieClip> s = slot(n);
    if (!s->visible() || !over(s->clip("telo"))) continue;
    // The set fills name, skill text and icon; load_info_wear_man then adds the part rows and
    // hides the two artifact clips, which a mannequin has no use for.
    load_info_set(slot_outfit(n));
    load_info_wear_man(n);
    chose_cat = describes_item;
    break;
  }
}

void Fit::play_row_removals() {
  Ref<MovieClip> panel = info();
  for (int i = 1; i <= 3; ++i) {
    Ref<MovieClip> pane = panel->clip(numbered_name("pane", i));
    if (!pane->visible()) continue;
    Ref<MovieClip> removal = panel->clip(numbered_name("del_", i));
    const bool pointed = over(pane);
    // A removal clip is started from its rest frame when the pointer enters the row, and set going
    // again once the pointer has left. While pointed at and past frame 1 it is left alone.
    if (pointed && removal->current_frame() == row_removal_rest) removal->play();
    if (!pointed && removal->current_frame() > row_removal_rest) removal->play();
  }
}

void Fit::show_compare_marks() {
  if (drag_mode || drag2_mode) return;  // the marks keep the comparison the drag started on
  for (int n = 1; n <= slot_count; ++n) {
    Ref<MovieClip> s = slot(n);
    if (!s->visible()) continue;
    for (const PartButton& b : part_buttons) {
      Ref<MovieClip> button = s->clip(b.name);
      if (!button->visible() || button->current_frame() != button_owned || !over(button)) continue;
      compare(b.part, slot_outfit(n));
      return;
    }
  }
  // Reached only when no shown and owned part button is under the pointer; a hit returns above and
  // keeps its marks.
  remove_plus_data();
}

// ---- pointer down: drags and the slider ----

void Fit::map_drag_f() {
  if (ticket_mode) return;
  // No return here: the slider flag is set and the press still goes on to the slots.
  if (over(clip("wear_panel.radio_cl"))) drag_radio = true;
  if (panel_mode == 1) {
    for (int n = 1; n <= slot_count; ++n) {
      Ref<MovieClip> s = slot(n);
      if (!s->visible()) continue;
      const PartButton* pressed = nullptr;
      for (const PartButton& b : part_buttons)
        if (over(s->clip(b.name))) {
          pressed = &b;
          break;
        }
      if (pressed) {
        // The button under the pointer decides the slot: its part or nothing.
        if (!draggable(*s->clip(pressed->name))) continue;
        start_drag(pressed->kind, slot_outfit(n));
        return;
      }
      if (!over(s->clip("telo2"))) continue;
      bool whole = true;
      // Every part button has to pass, so one part that is not owned or already worn rules out the
      // whole outfit. With head and body shown and hand hidden, the kind is 5.
      for (const PartButton& b : part_buttons) whole = whole && allows_whole_outfit(*s->clip(b.name));
      const int kind = wardrobe::whole_outfit_kind(s->clip("head_bt")->visible(), s->clip("body_bt")->visible(),
                                                   s->clip("hand_bt")->visible());
      if (!whole || kind == 0) continue;
      start_drag(kind, slot_outfit(n));
      return;
    }
  }
  if (panel_mode == artifact_panel) {
    for (int a = 1; a <= slot_count; ++a) {
      Ref<MovieClip> c = chest(a);
      if (!c->clip("arr_cl")->visible() || !over(c->clip("telo"))) continue;
      const Stage& stage = runtime::stage();
      drag2_cl = DataMovieClip::_sp(drag2_cl, "drag_artifact_vaz", clip("up_all_zone"), stage.mouse_x(), stage.mouse_y());
      // The slot number doubles as the artifact's picture frame and as the id that the drop
      // attaches.
      drag2_cl->clip("arr_cl")->goto_and_stop(a);
      drag2_mode = true;
      drag2_type = a;
      return;
    }
  }
}

void Fit::start_drag(int kind, int outfit) {
  const Stage& stage = runtime::stage();
  drag_cl = DataMovieClip::_sp(drag_cl, "drag_wear_vaz", clip("up_all_zone"), stage.mouse_x(), stage.mouse_y());
  // The kind, 1 to 10, also picks the frame of the dragged picture. Kind and outfit are kept in
  // separate fields for map_up_f to hand on at the drop.
  drag_cl->goto_and_stop(kind);
  drag_mode = true;
  drag_type = outfit;
  drag_type_wear = kind;
}

// ---- pointer up: drops ----

void Fit::map_up_f() {
  // Cleared before the ticket check, so the slider is let go even when the ticket panel is open.
  drag_radio = false;
  if (ticket_mode) return;
  if (drag_mode) {
    // Ends the drag before the target is known, so a drop beside the cats just removes the
    // picture. drag_type and drag_type_wear outlive this call and are read below.
    end_drags();
    for (int n = 1; n <= cat_count; ++n) {
      if (!over(clip(numbered_name("telo_", n)))) continue;
      chose_cat = n;
      dress_wear_from_cat(drag_type_wear, drag_type);
      return;
    }
    return;
  }
  if (drag2_mode) {
    end_drags();
    for (int n = 1; n <= cat_count; ++n) {
      if (!over(clip(numbered_name("telo_", n)))) continue;
      attach_artifact(n, drag2_type);
      return;
    }
  }
}

// Unlike map_up_f this has no ticket check and looks for no cat, so a cancelled pointer leaves
// neither a drag nor a drop behind.
void Fit::pointer_cancel_f() {
  drag_radio = false;
  end_drags();
}

// Removes the dragged clips and ends both drags; nothing is dropped.
void Fit::end_drags() {
  Ref<MovieClip> layer = clip("up_all_zone");
  // The flags tell which clips are on the layer, so they are cleared only after the removals.
  if (drag_mode) DataMovieClip::_re(drag_cl, layer);
  if (drag2_mode) DataMovieClip::_re(drag2_cl, layer);
  drag_mode = false;
  drag2_mode = false;
}

// ---- click ----

void Fit::click_f() {
  if (ticket_mode) return;
  // Set by clicks that belong to the focus: a cat, a removal button or a worn part's row. If it is
  // still false further down, the click releases the focus.
  bool keeps_focus = false;
  Ref<MovieClip> help = clip("about_ume");
  help->set_visible(false);
  if (over(clip("wear_panel.know_bt"))) help->set_visible(true);

  // Removal buttons: their places are fixed, so a hidden one is hit too; only a button of a part
  // the cat wears acts.
  const Store& sav = Main::sav();
  // Limits a click to one removed part, also when the buttons of two cats overlap.
  bool removed = false;
  for (int n = 1; n <= cat_count && !removed; ++n) {
    Ref<MovieClip> buttons = clip(numbered_name("remove_clothes_", n));
    for (const PartButton& b : part_buttons) {
      if (!over(buttons->clip(numbered_name("c_", b.kind)))) continue;
      if (save_int_or(sav, cat_wear_key(n - 1, b.part), 0) == 0) continue;
      keeps_focus = true;
      chose_cat = n;
      delete_wear_from_cat(b.kind);
      removed = true;
      break;
    }
  }

  for (int n = 1; n <= cat_count; ++n) {
    if (!over(clip(numbered_name("telo_", n)))) continue;
    keeps_focus = true;
    // A second click on the focused cat lets it go; a click on another cat moves the focus there.
    if (cat_fix && chose_cat == n) {
      release_focus();
      continue;
    }
    cat_fix = true;
    chose_cat = n;
    // The focus always describes its own cat: a tap gives no hover frame before its click, so
    // the panel may still show a mannequin whose rows would otherwise act on this cat.
    load_info_wear_cat(n - 1);
    for (int m = 1; m <= cat_count; ++m) clip(numbered_name("p_", m))->set_visible(m == n);
  }

  if (chose_cat >= 1 && chose_cat <= cat_count) {
    Ref<MovieClip> panel = info();
    for (int i = 1; i <= 3; ++i) {
      if (!panel->clip(numbered_name("pane", i))->visible() || !over(panel->clip(numbered_name("telo_", i)))) continue;
      // A row acts only on a part the chosen cat wears.
      if (save_int_or(sav, cat_wear_key(chose_cat - 1, static_cast<items::Part>(i - 1)), 0) == 0) break;
      // The row is hidden by hand because hover, which would redraw the panel, doesn't run while
      // the cat is focused. The removal clip is rewound too, since play_row_removals passes over
      // hidden panes.
      panel->clip(numbered_name("pane", i))->set_visible(false);
      panel->clip(numbered_name("eff_", i))->set_visible(false);
      panel->clip(numbered_name("del_", i))->goto_and_stop(row_removal_rest);
      keeps_focus = true;
      // The row number serves as the part kind: 1 head, 2 body, 3 hand.
      delete_wear_from_cat(i);
      break;
    }
  }
  // For a cat, load_info_wear_cat shows arr_cl only when a superset is saved. keeps_focus is not
  // set here, so taking the artifact off also ends the focus unless the same click hit something
  // that keeps it.
  if (chose_cat >= 1 && chose_cat <= cat_count && over(info()->clip("telo_artef")) && info()->clip("arr_cl")->visible())
    remove_artifact();
  if (cat_fix && !keeps_focus) release_focus();

  if (over(clip("wear_panel.chest_bt"))) open_artifact_panel();
  if (panel_mode == 1) {
    for (int j = 1; j <= point_count; ++j) {
      Ref<MovieClip> point = clip(numbered_name("wear_panel.point_", j));
      if (!over(point) || point->current_frame() != point_live) continue;
      page = j;
      load_man_page();
    }
  }
  for (const ViewButton& b : view_buttons)
    if (over(clip(std::string("wear_panel.") + b.name))) {
      // load_man chooses the list and load_man_page draws from it, so the two calls stay in this
      // order, as in move_slider.
      load_man(b.code);
      load_man_page();
    }
  for (int i = 1; i <= sort_button_count; ++i)
    if (over(clip(numbered_name("wear_panel.sort_by_", i)))) {
      load_man(first_sort_button_code - 1 + i);
      load_man_page();
    }
}

// chose_cat is left as it is; the next hover frame resets it. The removal clips are rewound here
// because play_row_removals stops running once cat_fix is false.
void Fit::release_focus() {
  cat_fix = false;
  for (int i = 1; i <= 3; ++i) info()->clip(numbered_name("del_", i))->goto_and_stop(row_removal_rest);
}

}  // namespace mw
