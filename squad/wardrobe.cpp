/*
 * Opens the wardrobe screen, displays what set recognition finds, and leaves through the door. The
 * constructor copies the catalogue's lists, cuts them into pages per view, then lets init hook up
 * input, pose and dress the cats, recompute the stats and draw the mannequins, with the tutorial
 * last. Recognition works on the save store and reports back through SetDisplay, which forwards
 * its calls to the Fit that made it. The listeners registered here are held in registrations_, so
 * that leaving can drop them together.
 */
#include "squad/wardrobe.h"

#include "items/outfit_lists.h"
#include "items/combat.h"
#include "items/set_recognition.h"
#include "items/skills.h"
#include "platform/display/app_lifecycle.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/save_bounds.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/data_movie_clip.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/map/numbered_name.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int wardrobe_track = 6;
constexpr int idle_start_frames = 400;

// What the catalogue's set recognition shows on this screen.
class SetDisplay final : public items::SetRecognitionHost {
 public:
  explicit SetDisplay(Fit& fit) : fit_(fit) {}
  bool just_open_fit() const override { return fit_.just_open_fit; }
  void play_effect(int effect) override { fit_.play_effect(effect); }
  void set_pose(int cat_number, int frame) override { fit_.set_pose(cat_number, frame); }
  void load_dress(int cat_number) override {
    // The figure is looked up afresh on each call, because set_pose moves the pose clip to another
    // frame and an earlier figure may no longer be the one on show.
    fit_.load_dress(*figure::figure_of(*fit_.clip(numbered_name("cat", cat_number, "_cl"))), cat_number);
  }
  void show_set_label(int cat_number, int frame, std::string_view name) override {
    fit_.show_set_label(cat_number, frame, name);
  }
  void hide_set_label(int cat_number) override { fit_.hide_set_label(cat_number); }

 private:
  Fit& fit_;
};
}  // namespace

Fit::Fit() : MovieClip("Fit") {
  runtime::stage().dispatch_named("Hide_Banner");
  main_tm = Main::timeline();
  clip("about_ume")->set_visible(false);
  music_->sounds_f(wardrobe_track);
  // The order matters: load_all_arrays cuts pages from the lists that add_array_data fills, and
  // init draws a page from the result.
  add_array_data();
  load_all_arrays();
  init();
  // By now the handlers are registered, the page is drawn and just_open_fit is false.
  start_tutorial();
}

void Fit::add_array_data() {
  arr_w = items::arr_w();
  wears_order = items::wears_order();
  for (int level = 1; level <= level_count; ++level) {
    // Levels index the array directly, so entry 0 stays empty.
    const auto list = items::level_outfits(level);
    arr_mans_level_page_1[static_cast<std::size_t>(level)].assign(list.begin(), list.end());
  }
  for (items::Genre genre : items::genres) {
    const auto list = items::genre_outfits(genre);
    wears_order_by_sort[std::string(items::genre_name(genre))].assign(list.begin(), list.end());
  }
  // Families share the map with the genres above, so no family may carry a genre's name: it would
  // replace that genre's list.
  for (int family = 1; family <= items::skill_family_count; ++family)
    wears_order_by_sort[std::string(items::skill_family_name(family))] = items::skill_family_outfits(family);
}

// Views are keyed by sort name. A level's foxes fit one page, so level 7 becomes "level_7" with a
// single page and needs no cutting.
void Fit::load_all_arrays() {
  view_pages["all"] = wardrobe::cut_pages(wears_order, wardrobe::all_view_pages);
  for (const auto& [name, list] : wears_order_by_sort) view_pages[name] = wardrobe::cut_pages(list, wardrobe::sorted_view_pages);
  for (int level = 1; level <= level_count; ++level)
    view_pages["level_" + std::to_string(level)] = {arr_mans_level_page_1[static_cast<std::size_t>(level)]};
}

void Fit::add_screen_handlers() {
  Stage& stage = runtime::stage();
  registrations_.add_event_listener(stage, event::mouse_down, this, &Fit::map_drag_f);
  registrations_.add_event_listener(stage, event::click, this, &Fit::click_f);
  registrations_.add_event_listener(stage, event::click, this, &Fit::click_ticket_f);
  registrations_.add_event_listener(stage, event::mouse_up, this, &Fit::map_up_f);
  registrations_.add_event_listener(*clip("menu_bt"), event::click, this, &Fit::bt_play_f);
  registrations_.add_frame_handler(this, &Fit::engine_f);
}

void Fit::init() {
  add_screen_handlers();
  Stage& stage = runtime::stage();
  // A press whose release never comes ends a drag or a slider hold with nothing dropped.
  registrations_.add_event_listener(stage, event::pointer_cancel, this, &Fit::pointer_cancel_f);
  // These two cancel listeners stay out of add_screen_handlers, which can run again later to bring
  // input handlers back.
  registrations_.add_event_listener(application_events(), event::deactivate, this, &Fit::pointer_cancel_f);
  // Layers drawn over the screen never take a press meant for what lies below them.
  for (const char* layer : {"panel_zone", "up_all_zone", "panel_ticket_cl"}) {
    Ref<MovieClip> over = clip(layer);
    over->set_mouse_enabled(false);
    over->set_mouse_children(false);
  }

  for (int n = 1; n <= slot_count; ++n) {
    Ref<MovieClip> s = slot(n);
    Ref<MovieClip> man = s->clip("man2");
    for (std::string_view part : figure::part_clips) man->clip(part)->goto_and_stop(figure::mannequin_skin);
    s->clip("telo")->set_mouse_enabled(false);
  }
  for (int n = 1; n <= cat_count; ++n) {
    cat_clip(n)->goto_and_stop(1);
    pose_of(n)->goto_and_stop(pose_idle);
    // A random start frame per cat keeps the four idle animations from moving in step.
    figure_of(n)->goto_and_play(DataMovieClip::_rnd(idle_start_frames) + 2);
  }
  // Dressing waits until the pose clips stand on pose_idle, since the figure being dressed lives
  // inside the pose clip.
  for (int n = 1; n <= cat_count; ++n) load_dress(*figure_of(n), n);
  // The opening's flushes (of the stat totals just below) carry every bounded number within its
  // bounds, the ticket counts and trained levels the wardrobe reads among them; nothing later in
  // a visit writes one out of them.
  store_bounded_numbers(Main::sav());
  // Stats count cats from 0 while clips count from 1: k = 0 is the cat in cat1_cl.
  for (int k = 0; k < cat_count; ++k) calculate_wear_stat(k);
  calculate_stat();
  remove_plus_data();
  // load_man only selects the view; load_man_page draws it. The slider knob, its number and
  // page_for_level are set below from the same last_level, so all of them agree.
  load_man(wardrobe::level_view(Main::last_level));
  load_man_page();
  delete_chest();
  // Runs while just_open_fit is still true, which SetDisplay passes on, so recognition can tell
  // the opening from a later change of clothes. Clearing the flag earlier would lose that.
  for (int n = 1; n <= cat_count; ++n) ch_cat_on_set(n);
  clip("panel_ticket_cl")->set_visible(false);
  just_open_fit = false;
  Ref<MovieClip> knob = clip("wear_panel.radio_cl");
  knob->set_y(wardrobe::slider_y(Main::last_level));
  knob->text_field("n_tx")->set_text(num_to_text(Main::last_level));
  page_for_level = Main::last_level;
}

// ---- set recognition ----

void Fit::ch_cat_on_set(int cat_number) {
  SetDisplay display(*this);
  items::ch_cat_on_set(Main::sav(), display, cat_number);
  const int k = cat_number - 1;
  const Store& sav = Main::sav();
  // Read back after recognition has run, so the trace shows its result; an absent key is traced as
  // 0.
  trace::emit("set", {{"cat", cat_number},
                      {"id", save_int_or(sav, cat_key(k, CatField::set), 0)},
                      {"superset", save_int_or(sav, cat_key(k, CatField::set_2), 0)}});
}

void Fit::set_pose(int cat_number, int frame) { pose_of(cat_number)->goto_and_stop(frame); }

void Fit::show_set_label(int cat_number, int frame, std::string_view name) {
  Ref<MovieClip> label = clip(numbered_name("name_set_", cat_number, "_cl"));
  label->set_visible(true);
  label->goto_and_stop(frame);
  label->text_field("name_tx")->set_text(std::string(name));
}

void Fit::hide_set_label(int cat_number) { clip(numbered_name("name_set_", cat_number, "_cl"))->set_visible(false); }

// ---- clips ----

Ref<MovieClip> Fit::cat_clip(int n) const { return clip(numbered_name("cat", n, "_cl")); }
Ref<MovieClip> Fit::pose_of(int n) const { return cat_clip(n)->clip("cat1"); }
Ref<MovieClip> Fit::figure_of(int n) const { return figure::figure_of(*cat_clip(n)); }
// Names are dotted paths from the screen down: slot 3 is "wear_panel.man_3".
Ref<MovieClip> Fit::slot(int n) const { return clip(numbered_name("wear_panel.man_", n)); }
Ref<MovieClip> Fit::chest(int a) const { return clip(numbered_name("wear_panel.chest_", a)); }
Ref<MovieClip> Fit::info() const { return clip("info_panel"); }
bool Fit::over(const Ref<DisplayObject>& o) const { return DataMovieClip::_mo(o) == 1; }

// ---- leaving ----

void Fit::bt_play_f() {
  // Undoes the Hide_Banner sent by the constructor.
  runtime::stage().dispatch_named("Show_Banner");
  door::start(this, &Fit::go_to_game_f, screen_label::map);
}

void Fit::go_to_game_f() { door::leave_at_change_frame(this, &Fit::go_to_game_f); }

void Fit::delete_f() {
  // The stage and the application events outlive this screen, so a listener left on them would
  // call into a Fit that is gone.
  registrations_.clear();
  music_->stop_f();
}

}  // namespace mw
