#include "squad/gym_stand.h"

#include <array>

#include "shell/data_movie_clip.h"

namespace mw {
namespace {
constexpr std::array<const char*, 5> idle_labels = {"da", "da2", "da3", "da4", "da5"};
}  // namespace

Catgymstay_262::Catgymstay_262() : MovieClip("Catgymstay_262") {
  add_frame_script(1, [this] { pick_idle(); });
  for (int end : idle_ends) add_frame_script(end, [this] { goto_and_play(1); });
  pick_idle();  // frame 1 was entered before the scripts existed
}

// Five equal chances: 0..19 the first animation, 20..39 the second, and so on.
void Catgymstay_262::pick_idle() {
  const int r = DataMovieClip::_rnd(100);
  goto_and_play(idle_labels[static_cast<std::size_t>(std::min(r / 20, 4))]);
}

}  // namespace mw
