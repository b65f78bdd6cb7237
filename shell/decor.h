#pragma once
// A disco-light decoration: each time its timeline passes frame 1 its light `r_2` takes one
// of four looks (frames 1..4) at random and holds it.
#include "platform/display/movie_clip.h"

namespace mw {

class Decor_1255 : public MovieClip {
 public:
  Decor_1255();

 private:
  void pick_look();
};

}  // namespace mw
