// The world moves past the squad: the five parallax pairs and every world clip scroll by
// speed_game; the camera steps the whole world up or down by 120 px.
#include <array>
#include <cmath>

#include "level/game.h"
#include "level/run_trace.h"

namespace mw {
namespace {

constexpr double step_height = 120;
// Screen y grows downward. The 65 px between the two limits is a band in which the camera rests.
constexpr double step_up_below = 350;    // the leader stands higher than this: step up
constexpr double step_down_above = 415;  // the leader is lower than this: step down
constexpr int quick_step_window = 10;

}  // namespace

// Moves the trailing clip of a pair, sets the other one spacing away from it, and wraps the first
// to the far side once it is past the bound. For pair 1 moving left, a clip at -755.3 puts its
// partner at 84.7 and then jumps to 924.7. The sign of speed_game must agree with direct_move, or
// the wrong end is tested.
void Game::scroll_pair(int n, double factor, double spacing, double bound_right, double bound_left) {
  const std::string base = "bg" + std::to_string(n) + "_";
  Ref<MovieClip> one = clip(base + "1");
  Ref<MovieClip> two = clip(base + "2");
  if (direct_move == 1) {
    Ref<MovieClip>& lead = one->x() < two->x() ? one : two;
    Ref<MovieClip>& other = &lead == &one ? two : one;
    lead->set_x(lead->x() - speed_game * factor);
    other->set_x(lead->x() + spacing);
    if (lead->x() < -bound_right) lead->set_x(other->x() + spacing);
  } else {
    Ref<MovieClip>& lead = one->x() > two->x() ? one : two;
    Ref<MovieClip>& other = &lead == &one ? two : one;
    lead->set_x(lead->x() - speed_game * factor);
    other->set_x(lead->x() - spacing);
    if (lead->x() > bound_left) lead->set_x(other->x() - spacing);
  }
}

// The cats are not moved here: they keep their x while everything else slides by, and a larger
// factor makes a background layer look nearer.
void Game::move_world() {
  scroll_pair(1, 0.1, 840, 755, 840);
  scroll_pair(2, 0.3, dist_bg_2, dist_bg_2, dist_bg_2);
  scroll_pair(3, 0.5, dist_bg_3, dist_bg_3, dist_bg_3);
  scroll_pair(4, koff_minus_bg5, dist_bg_4, dist_bg_4, dist_bg_4);
  scroll_pair(5, 0.85, dist_bg_5, dist_bg_5, dist_bg_5);
  for (Clips& list : arr_scene)
    for (const auto& c : list) c->set_x(c->x() - speed_game);
  for (const auto& c : arr_fish_skin) c->set_x(c->x() - speed_game);
  for (const auto& c : arr_wear_skin) c->set_x(c->x() - speed_game);
}

void Game::move_world_y() {
  Ref<MovieClip> near = clip("bg5_1");
  near->set_y(near->y() + speed_world_y);
  clip("bg5_2")->set_y(near->y());
  const std::array<double, 4> fractions = {0.3, 0.4, 0.5, koff_munis_bg4_y};
  // Far layers are computed from the near layer's height, not stepped, so no error builds up: with
  // bg5_1 at 120, layers 1 to 3 stand at 36, 48 and 60.
  for (int n = 1; n <= 4; ++n)
    for (const char* member : {"_1", "_2"})
      clip("bg" + std::to_string(n) + member)->set_y(near->y() * fractions[static_cast<std::size_t>(n - 1)]);
  auto lower = [this](const Clips& clips) {
    for (const auto& c : clips) c->set_y(c->y() + speed_world_y);
  };
  lower(arr_cat_skin);
  for (const Clips& list : arr_scene) lower(list);
  lower(arr_fish_skin);
  lower(arr_wear_skin);
}

void Game::begin_camera_step(int direction, double speed) {
  world_go = true;
  world_direct = direction;
  speed_world_y = speed;
  temp_world_pos = 0;
  // Keeps the starting height, from which advance_camera_step works out the exact end.
  temp_world_pos2 = world_pos;
  run_trace::camera(direction == 1 ? "up" : "down");
}

bool Game::advance_camera_step() {
  if (world_direct == 1) {
    world_pos += speed_world_y;
    temp_world_pos += speed_world_y;
  } else {
    // The speed is negative on the way down, so subtracting it still makes temp_world_pos count up
    // towards 120.
    world_pos += speed_world_y;
    temp_world_pos -= speed_world_y;
  }
  move_world_y();
  if (temp_world_pos < step_height) return false;
  world_go = false;
  world_pos_y += world_direct == 1 ? 1 : -1;
  // Only world_pos is set to the exact end, not the clips. Speeds of 6 and 12 divide 120 evenly,
  // in 20 and 10 frames; another speed could leave the clips off by the overshoot.
  world_pos = temp_world_pos2 + (world_direct == 1 ? step_height : -step_height);
  time_after_new = quick_step_window;
  return true;
}

void Game::camera_step() {
  if (world_go) {
    advance_camera_step();
    return;
  }
  Ref<MovieClip> lead = leader();
  if (!lead) return;
  const double world_y = lead->y() - world_pos;
  // Draws the leader's recorded world height towards its real one by at most 1 px a call, so a gap
  // of 3 closes in three calls without a visible jump in the trail.
  if (cat1_const_y != world_y) cat1_const_y += std::clamp(world_y - cat1_const_y, -1.0, 1.0);
  --time_after_new;
  if (ch_cats_on_stay() == 1 && lead->y() < step_up_below) begin_camera_step(1, 6);
  // For the first ten calls after a finished step a further step down runs at double speed, so the
  // camera keeps up with a long fall.
  if (world_pos_y > 0 && lead->y() > step_down_above) begin_camera_step(2, time_after_new < 0 ? -6 : -12);
}

}  // namespace mw
