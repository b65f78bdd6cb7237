#pragma once
// The frame-rate counter: a looping clip of at least 40 frames that reads the clock on its own
// frames 1 and 40 and shows the rate of the 39 frame steps between them in its text `da`
// ("fps 60"), the interval taken in whole milliseconds. A zero interval leaves the text as it
// is. The counter stops counting once it has left the display.
#include <cmath>

#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class FPS : public MovieClip {
 public:
  FPS();

  void fps_test();

  double age = NAN;   // clock at frame 1, ms
  double age2 = NAN;  // clock at frame 40, ms
  double age4 = NAN;  // ms between them
  double age3 = NAN;  // the rate shown

 private:
  Registrations registrations_;
};

}  // namespace mw
