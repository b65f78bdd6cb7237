#include "shell/preloader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/frame_handlers.h"
#include "platform/services/num.h"
#include "shell/direct_start.h"
#include "shell/door.h"
#include "shell/load_progress.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int bar_frames = 100;

// Whether a progress report of a known, non-empty total has come (loaded may still be 0).
bool progress_reported(double loaded, double total) { return total > 0 && !std::isnan(loaded); }

// Percent loaded, or 0 before a report (or with an empty total).
int percent_of(double loaded, double total) {
  if (!progress_reported(loaded, total)) return 0;
  return std::clamp(to_int(loaded * 100 / total), 0, bar_frames);
}
}  // namespace

Preloader::Preloader() : MovieClip("Preloader"), main_tm(Main::timeline()) {
  clip("play_cl")->set_visible(false);
  registrations_.add_frame_handler(this, &Preloader::fo_lina);
}

void Preloader::fo_lina() {
  if (const LoadProgressSource& source = load_progress_source()) {
    LoadProgress p = source();
    loaded = p.loaded;
    total = p.total;
    if (p.complete) {
      load_yes();
      return;
    }
  }
  const int percent = percent_of(loaded, total);
  Ref<MovieClip> skala = clip("skala");
  skala->goto_and_stop(std::max(1, percent));
  // Once progress is reported the text shows the bar's frame, which stays on 1 below one
  // percent ("1%" for 0 of N bytes too); "0%" only before a report or with an empty total.
  const int shown = progress_reported(loaded, total) ? skala->current_frame() : 0;
  text_field("tx_tx")->set_text(num_to_text(shown) + "%");
  if (percent >= bar_frames) load_yes();
}

void Preloader::load_yes() {
  if (!has_frame_handler(this, &Preloader::fo_lina)) return;
  registrations_.remove_frame_handler(this, &Preloader::fo_lina);
  clip("skala")->goto_and_stop(bar_frames);
  text_field("tx_tx")->set_visible(false);
  if (const std::optional<RunChoice>& choice = direct_start()) {
    // Started at a run: no tap on the play clip, no menu, no map.
    choose_run(Main::cross_screen, *choice);
    door::start(this, &Preloader::go_to_menu_f, screen_label::level, door::Jump::rebuild);
    return;
  }
  Ref<MovieClip> play_cl = clip("play_cl");
  play_cl->set_visible(true);
  play_cl->play();
  registrations_.add_event_listener(*play_cl, event::click, this, &Preloader::play_f);
}

void Preloader::play_f() {
  if (!door::start(this, &Preloader::go_to_menu_f, screen_label::menu, door::Jump::rebuild)) return;
  registrations_.remove_event_listener(*clip("play_cl"), event::click, this, &Preloader::play_f);
}

void Preloader::go_to_menu_f() {
  if (!door::at_change_frame()) return;
  remove_frame_handler(this, &Preloader::go_to_menu_f);
  door::change_screen();
}

}  // namespace mw
