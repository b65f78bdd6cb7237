#include "shell/ending_art.h"

#include <string>

#include "save/game_counts.h"
#include "shell/cat_figure.h"
#include "shell/data_movie_clip.h"
#include "shell/door.h"
#include "shell/main_timeline.h"
#include "shell/screen_labels.h"

namespace mw {
namespace {
constexpr int end_track = 1;
constexpr int end_pose_base = 64;  // cat c stands in pose 64 + c
constexpr int ray_count = 12;
constexpr int ray_first_frame = 2;  // rays start at a random frame 2..101
constexpr int ray_start_frames = 100;

std::string cat_name(int cat_number) { return "cat" + std::to_string(cat_number) + "_cl"; }
}  // namespace

Art::Art() : MovieClip("Art"), main_tm(Main::timeline()) {
  music_->sounds_f(end_track);
  for (int c = 1; c <= cat_count; ++c) {
    Ref<MovieClip> cat = clip(cat_name(c));
    cat->goto_and_stop(figure::facing_right);
    cat->clip("cat1")->goto_and_stop(end_pose_base + c);
  }
  shine_rays();
  for (int c = 1; c <= cat_count; ++c) load_dress2(c);
  registrations_.add_event_listener(*clip("play_bt"), event::click, this, &Art::click_f);
}

// Each ray plays from a frame of its own, so that they do not move in step.
void Art::shine_rays() {
  for (int r = 1; r <= ray_count; ++r)
    clip("rays.ray_" + std::to_string(r))->goto_and_play(ray_first_frame + DataMovieClip::_rnd(ray_start_frames));
}

void Art::load_dress2(int cat_number) {
  figure::dress_from_save(*figure::figure_of(*clip(cat_name(cat_number))), cat_number);
}

void Art::click_f() { door::start(this, &Art::go_to_menu_f, screen_label::menu); }

void Art::go_to_menu_f() { door::leave_at_change_frame(this, &Art::go_to_menu_f); }

void Art::delete_f() {
  registrations_.clear();
  music_->stop_f();
}

}  // namespace mw
