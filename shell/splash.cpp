/*
 * Plays the splash at its own frame rate and then hands over to the menu. game_f checks the splash
 * clip every frame and does nothing until _frame gives 1 for it.
 */
#include "shell/splash.h"

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/url_opener.h"
#include "shell/data_movie_clip.h"
#include "shell/links.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr double splash_frame_rate = 40;
constexpr double game_frame_rate = 60;
}  // namespace

Splash::Splash() : MovieClip("Splash"), main_tm(Main::timeline()) {
  registrations_.add_event_listener(runtime::stage(), event::click, this, &Splash::click_f);
  registrations_.add_frame_handler(this, &Splash::game_f);
  runtime::stage().set_frame_rate(splash_frame_rate);
}

void Splash::click_f() { open_url(portal_splash_address()); }

void Splash::game_f() {
  if (DataMovieClip::_frame(clip("splash_ombrel_cl")) != 1) return;
  runtime::stage().set_frame_rate(game_frame_rate);
  // The listeners are dropped before the menu is shown, so game_f does not run again and taps on
  // the menu do not open the portal's page.
  delete_f();
  if (Main* main = Main::instance()) main->show(screen_label::menu);
}

void Splash::delete_f() { registrations_.clear(); }

}  // namespace mw
