#pragma once
// The portal splash: plays its animation at 40 frames a second; a tap anywhere opens the
// portal's page. When the animation ends the menu follows, without the door.
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class Splash : public MovieClip {
 public:
  Splash();

  void click_f();
  void game_f();
  void delete_f();

  Ref<MovieClip> main_tm;

 private:
  Registrations registrations_;
};

}  // namespace mw
