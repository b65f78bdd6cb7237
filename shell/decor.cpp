#include "shell/decor.h"

#include "shell/data_movie_clip.h"

namespace mw {
namespace {
constexpr int look_count = 4;
}  // namespace

Decor_1255::Decor_1255() : MovieClip("Decor_1255") {
  add_frame_script(1, [this] { pick_look(); });
  pick_look();  // frame 1 was entered before the script existed
}

void Decor_1255::pick_look() { clip("r_2")->goto_and_stop(DataMovieClip::_rnd(look_count) + 1); }

}  // namespace mw
