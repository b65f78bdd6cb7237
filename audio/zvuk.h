#pragma once
// The sound toggle: an authored two-frame button (frame 1 sound on, frame 2 sound off) that
// screens carry. A click fades the global mixer volume, and with it all music and effects,
// down to silence or back up by 0.05 a frame. The state and the fade are app-wide: a toggle
// on a later screen shows the state, and a click on any toggle reverses the fade that runs.
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class Zvuk : public MovieClip {
 public:
  Zvuk();

  void click_f();

 private:
  Registrations registrations_;
};

}  // namespace mw
