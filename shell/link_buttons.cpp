#include "shell/link_buttons.h"

#include "platform/services/url_opener.h"
#include "shell/links.h"

namespace mw {

Ombrel_button::Ombrel_button() : MovieClip("Ombrel_button") {
  set_visible(false);
  registrations_.add_event_listener(*this, event::click, this, &Ombrel_button::click_f);
}

void Ombrel_button::click_f() { open_url(link_setting(Link::developer)); }

Face_button::Face_button() : MovieClip("Face_button") {
  registrations_.add_event_listener(*this, event::click, this, &Face_button::click_f);
}

void Face_button::click_f() { open_url(link_setting(Link::social)); }

More_button::More_button() : MovieClip("More_button") {
  registrations_.add_event_listener(*this, event::click, this, &More_button::click_f);
}

// The button takes its taps, so they do not fall through to what lies beneath, and does nothing.
void More_button::click_f() {}

}  // namespace mw
