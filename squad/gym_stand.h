#pragma once
// The standing figure of the gym (pose 72 of the cat figure): it idles through five animations
// chosen at random, each entry of its frame 1 drawing the next one, so a standing cat never
// repeats a fixed loop. Its part clips keep their frames across the animations: the figure is
// dressed when the pose is set, not per animation.
#include "platform/display/movie_clip.h"

namespace mw {

class Catgymstay_262 : public MovieClip {
 public:
  Catgymstay_262();

  // The last frame of each idle animation; each goes back to frame 1.
  static constexpr int idle_ends[5] = {96, 168, 305, 562, 693};

 private:
  void pick_idle();
};

}  // namespace mw
