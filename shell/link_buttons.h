#pragma once
// Buttons that open a web page in the browser; the addresses are link settings (shell/links.h).
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

// The developer's site. The button hides itself when built and nothing shows it again.
class Ombrel_button : public MovieClip {
 public:
  Ombrel_button();
  void click_f();

 private:
  Registrations registrations_;
};

// The studio's social page.
class Face_button : public MovieClip {
 public:
  Face_button();
  void click_f();

 private:
  Registrations registrations_;
};

// A button for a page of more games that the app does not have: a tap does nothing.
class More_button : public MovieClip {
 public:
  More_button();
  void click_f();

 private:
  Registrations registrations_;
};

}  // namespace mw
