/*
 * Runs both comics through one base class; each subclass only supplies its symbol, last frame,
 * effect number and next screen. A click starts the door, and go_f is its wait method.
 */
#include "shell/intro_comic.h"

#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {

// next_ copies the label into its own string, since Page holds only a view.
IntroComic::IntroComic(const Page& page)
    : MovieClip(page.symbol), main_tm(Main::timeline()), next_(page.next) {
  add_frame_script(page.last_frame, [this] { stop(); });
  play();
  registrations_.add_event_listener(*clip("play_bt"), event::click, this, &IntroComic::click_f);
  sounds_.sounds_f(page.effect);
}

void IntroComic::click_f() { door::start(this, &IntroComic::go_f, next_); }

void IntroComic::go_f() { door::leave_at_change_frame(this, &IntroComic::go_f); }

void IntroComic::delete_f() {
  registrations_.clear();
  sounds_.stop_f();
}

Comics::Comics() : IntroComic({"Comics", 498, 51, screen_label::comics2}) {}

Comics2::Comics2() : IntroComic({"Comics2", 480, 52, screen_label::map}) {}

}  // namespace mw
