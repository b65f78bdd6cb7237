/*
 * Runs the title screen from its construction to the change of screen. The constructor sets up the
 * holiday clips, music, button listeners and decoration figures. Play asks the door to start and
 * names a go handler, which then finishes the change at the door's change frame. A successful
 * start sets play_started_, and from then on neither Clear nor an open dialog can reset the save
 * under the screen that follows.
 */
#include "shell/menu.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/num.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "save/save_store.h"
#include "shell/cat_figure.h"
#include "shell/data_movie_clip.h"
#include "shell/door.h"
#include "shell/holiday.h"
#include "shell/links.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int menu_track = 7;
constexpr double play_y_outside_season = 344;
constexpr double dialog_x = 180, dialog_y = 344;
constexpr int decor_outfits = 80;
constexpr std::array<std::string_view, 5> decor_figures = {"tower1_cl", "tower2_cl", "fox1_cl", "fox2_cl",
                                                           "fox3_cl"};
}  // namespace

Menu::Menu() : MovieClip("Menu"), main_tm(Main::timeline()) {
  show_holiday();
  music_->sounds_f(menu_track);
  registrations_.add_event_listener(*clip("play_bt"), event::click, this, &Menu::play_bt_f);
  registrations_.add_event_listener(*clip("clear_bt"), event::click, this, &Menu::clear_f);
  registrations_.add_event_listener(*clip("more_bt"), event::click, this, &Menu::more_f);
  dress_decor();
}

void Menu::show_holiday() {
  const CivilTime today = update_holiday_mode(Main::cross_screen);
  if (!Main::holiday_mode) {
    clip("play_bt")->set_y(play_y_outside_season);
    clip("holy_cl")->set_visible(false);
    return;
  }
  // Only a countdown of exactly 1 shows frame 2 of the case clip.
  const int countdown = holiday_countdown(today.month, today.day);
  clip("holy_cl.case_cl")->goto_and_stop(countdown == 1 ? 2 : 1);
  text_field("holy_cl.d_cl")->set_text(num_to_text(countdown));
}

void Menu::dress_decor() {
  std::vector<int> pool;
  for (int outfit = 1; outfit <= decor_outfits; ++outfit) pool.push_back(outfit);
  for (std::string_view name : decor_figures) {
    // The index is capped at the last entry in case the random result equals the pool size: 80
    // becomes 79 for a full pool. Each chosen outfit is then erased, so no two figures wear the
    // same one.
    const int index = std::min(DataMovieClip::_rnd(static_cast<double>(pool.size())), static_cast<int>(pool.size()) - 1);
    figure::dress_in_outfit(*clip(name), figure::decor_skin, pool[static_cast<std::size_t>(index)]);
    pool.erase(pool.begin() + index);
  }
}

void Menu::play_bt_f() {
  Store& sav = Main::sav();
  if (can_resume(sav)) {
    if (door::start(this, &Menu::go_to_game_f, screen_label::map)) play_started_ = true;
    return;
  }
  // The new game is written only after the door has started, and only once: a refused start leaves
  // the save as it was, and later presses stop at play_started_.
  if (!door::start(this, &Menu::go_to_comics_f, screen_label::comics) || play_started_) return;
  play_started_ = true;
  start_new_game(sav);
}

void Menu::clear_f() {
  if (play_started_ || dialog_ || !game_started(Main::sav())) return;
  dialog_ = DataMovieClip::_sp(dialog_, "danet_vaz", clip("obuc_zone"), dialog_x, dialog_y);
  registrations_.add_event_listener(*dialog_->clip("da"), event::click, this, &Menu::da_f);
  registrations_.add_event_listener(*dialog_->clip("net"), event::click, this, &Menu::net_f);
}

// Play stays clickable while the dialog is open, so the flag is checked again here; otherwise a
// late yes would reset the save after Play had started.
void Menu::da_f() {
  if (play_started_) return;
  new_game(Main::sav());
  close_dialog();
}

void Menu::net_f() { close_dialog(); }

// Does nothing without a dialog, so delete_f can call it whether or not one is open.
void Menu::close_dialog() {
  if (!dialog_) return;
  registrations_.remove_event_listener(*dialog_->clip("da"), event::click, this, &Menu::da_f);
  registrations_.remove_event_listener(*dialog_->clip("net"), event::click, this, &Menu::net_f);
  if (Container* zone = dialog_->parent()) zone->remove_child(dialog_.get());
  dialog_ = nullptr;
}

void Menu::more_f() { open_url(link_setting(Link::social)); }

void Menu::go_to_game_f() { door::leave_at_change_frame(this, &Menu::go_to_game_f); }

// Returns early on each call until the change frame. This handler is not held in registrations_,
// so delete_f does not remove it and it has to be taken off by name.
void Menu::go_to_comics_f() {
  if (!door::at_change_frame()) return;
  delete_f();
  remove_frame_handler(this, &Menu::go_to_comics_f);
  music_->delete_music();
  door::change_screen();
}

void Menu::delete_f() {
  registrations_.clear();
  close_dialog();
  music_->stop_f();
}

}  // namespace mw
