// Teleports: the leader flies inside a ball from a pad to its partner while the world scrolls
// under it; the followers reappear behind it one after another.
#include <cmath>

#include "level/game.h"
#include "level/run_trace.h"

namespace mw {
namespace {

constexpr double ball_speed = 7;
constexpr double upward_lift = 60;
constexpr int pad_block = 80;
// The same counts as the followers' trail delays in follower_delay; keep the two in step.
constexpr int reappear[] = {12, 23, 34};

}  // namespace

void Game::start_teleport(std::size_t pad) {
  // The partner is given as an offset: pad 2 with -1 leads to pad 1. The condition is written so
  // that NaN fails it too, before the cast to an index.
  const double partner = static_cast<double>(pad) + arr_tele_direct[pad];
  if (!(partner >= 0 && partner < static_cast<double>(arr_tele_skin.size()))) return;
  _sounds.sounds_f(16);
  already_nap_tele = 0;
  // The flight borrows speed_game and direct_move to scroll the world, so both are saved here and
  // put back by arrive_teleport.
  teleball_temp = speed_game;
  const Ref<MovieClip> from = arr_tele_skin[pad];
  teleball_cl = _sp(teleball_cl, "teleball_vaz", zone("up_all_zone"), from->x(), from->y());
  for (const auto& cat : arr_cat_skin) cat->set_visible(false);
  teleball_aim = arr_tele_skin[static_cast<std::size_t>(partner)];
  teleball_aim_x = teleball_aim->x() + 25;
  teleball_aim_y = teleball_aim->y() + 25;
  teleball_need_down = teleball_aim->y() < teleball_cl->y();
  // Makes cats_f return early, so no trail is recorded and no fall runs while the ball flies.
  game_stop = true;
  registrations.add_frame_handler(this, &Game::teleport_f);
  const double dx_ = teleball_cl->x() - teleball_aim_x, dy_ = teleball_cl->y() - teleball_aim_y;
  const double r = std::sqrt(dx_ * dx_ + dy_ * dy_);
  // A unit vector to the aim, with y positive upward. An aim 300 px right and 400 px up gives 0.6
  // and 0.8, so the world scrolls 4.2 and the ball climbs 5.6 a frame.
  teleball_x = r > 0 ? -dx_ / r : 0;
  teleball_y = r > 0 ? dy_ / r : 0;
  speed_game = ball_speed * teleball_x;
  temp_direct_mode = direct_move;
  direct_move = speed_game > 0 ? 1 : 2;
  run_trace::teleport("start");
}

void Game::teleport_f() {
  move_world();
  const double fall = -ball_speed * teleball_y;
  teleball_cl->set_y(teleball_cl->y() + fall);
  Ref<MovieClip> lead = leader();
  if (lead) {
    lead->set_y(lead->y() + fall);
    // On a flight to a higher pad the recorded height already includes the 60 px lift that the
    // leader's clip receives on arrival, so the two agree there.
    cat1_const_y = lead->y() - world_pos - (teleball_need_down ? upward_lift : 0);
  }
  teleport_camera_step();
  if (teleball_cl->hit_test_object(*teleball_aim->clip("telo")) || ball_passed_aim()) arrive_teleport();
}

bool Game::ball_passed_aim() const {
  // The aim point moves with the world; the ball has reached it once it no longer lies ahead.
  const double ahead_x = (teleball_aim->x() + 25 - teleball_cl->x()) * teleball_x;
  const double ahead_y = (teleball_cl->y() - (teleball_aim->y() + 25)) * teleball_y;
  return ahead_x + ahead_y <= 0;
}

void Game::teleport_camera_step() {
  if (world_go) {
    advance_camera_step();
    // move_world_y does not move the ball, so it is shifted here to stay level with the world.
    teleball_cl->set_y(teleball_cl->y() + speed_world_y);
    return;
  }
  --time_after_new;
  const double ball_y = teleball_cl->y() + upward_lift;
  // already_nap_tele is 0 before the first step, 1 after a step up and 2 after one down. Each
  // direction rules out the other, so the camera cannot swing back and forth within one flight.
  if (ball_y < 350 && already_nap_tele <= 1) {
    begin_camera_step(1, 6);
    already_nap_tele = 1;
  } else if (world_pos_y > 0 && (already_nap_tele == 0 || already_nap_tele == 2) && ball_y > 415) {
    begin_camera_step(2, -6);
    already_nap_tele = 2;
  }
}

void Game::arrive_teleport() {
  registrations.remove_frame_handler(this, &Game::teleport_f);
  game_stop = false;
  speed_game = teleball_temp;
  direct_move = temp_direct_mode;
  _sounds.sounds_f(17);
  _re(teleball_cl, zone("up_all_zone"));
  block_tele = true;
  block_tele_time = pad_block;
  // The count must restart before teleport2_f is added, since the followers' return is timed from
  // it.
  already_nap_tele2 = 0;
  registrations.add_frame_handler(this, &Game::teleport2_f);
  if (Ref<MovieClip> lead = leader()) {
    lead->set_visible(true);
    if (teleball_need_down) lead->set_y(lead->y() - upward_lift);
  }
  run_trace::teleport("arrive");
}

void Game::teleport2_f() {
  ++already_nap_tele2;
  for (std::size_t n = 0; n < 3; ++n) {
    if (already_nap_tele2 != reappear[n]) continue;
    // A smaller squad has no cat for this place. The handler then ends at count 35 instead of with
    // the third follower at 34.
    if (n + 1 >= arr_cat_skin.size()) continue;
    arr_cat_skin[n + 1]->set_visible(true);
    _sounds.sounds_f(17);
    if (n == 2) registrations.remove_frame_handler(this, &Game::teleport2_f);
  }
  if (already_nap_tele2 >= 35) registrations.remove_frame_handler(this, &Game::teleport2_f);
}

}  // namespace mw
