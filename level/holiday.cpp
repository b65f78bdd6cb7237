// The holiday extras: a gift to pick up from below, and fireworks that burst into confetti.
#include <cmath>

#include "level/game.h"
#include "level/run_trace.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

constexpr int confetti_pieces = 99;
constexpr double confetti_gone_below = 800;

}  // namespace

// The leader must be less than 40 away across and 70 in height, with the gift strictly higher: a
// leader at y 475 takes one at 410 but not one at 480. Removing the handler on success keeps the
// ticket from being given again on the next frame.
void Game::gift_f() {
  Ref<MovieClip> lead = leader();
  if (!lead || !gift_cl) return;
  if (!(std::abs(lead->x() - gift_cl->x()) < 40 && std::abs(lead->y() - gift_cl->y()) < 70 && gift_cl->y() < lead->y()))
    return;
  registrations.remove_frame_handler(this, &Game::gift_f);
  get_ticket(1);
  _sounds.sounds_f(9);
  Store& sav = Main::sav();
  sav.set(gift_key(gift_status), 2);
  sav.flush();
  _re(gift_cl, zone("world_zone"));
  run_trace::pickup("gift", gift_status);
}

// The touch starts the clip once, status 2 waits for its frame 50 or 26, and the burst sets status
// 3, so the confetti already moves in that same call.
void Game::fireworks_f() {
  if (!fireworks_cl) return;
  Ref<MovieClip> lead = leader();
  if (fireworks_ex && lead && std::abs(lead->x() - fireworks_cl->x()) < 60 &&
      std::abs(lead->y() - fireworks_cl->y()) < 70) {
    fireworks_ex = false;
    if (direct_move == 1)
      fireworks_cl->goto_and_play(2);
    else
      fireworks_cl->goto_and_play("da");
    _sounds.sounds_f(58);
    fireworks_status = 2;
  }
  if (fireworks_status == 2 && (_frame2(fireworks_cl, 50) || _frame2(fireworks_cl, 26))) burst_fireworks();
  if (fireworks_status == 3) move_confetti();
}

void Game::burst_fireworks() {
  fireworks_status = 3;
  _sounds.sounds_f(59);
  const double side = direct_move == 1 ? 200 : -200;
  for (int n = 0; n < confetti_pieces; ++n) {
    Ref<MovieClip> piece = _sp(nullptr, "confety_vaz", zone("up_all_zone"), fireworks_cl->x() - 20 + _rnd(40) + side,
                               fireworks_cl->y() - 250);
    piece->goto_and_stop(1 + _rnd(5));
    // Positive vy means upwards, since move_confetti subtracts it from y.
    const double vy = -7 + _rnd(14);
    double vx = _rnd(10);
    if (_rnd(100) > 50) vx = -vx;
    record::push(static_cast<Confetti&>(*this), piece, vx, vy);
  }
  _re(fireworks_cl, zone("world_zone"));
}

void Game::move_confetti() {
  for (std::size_t p = 0; p < arr_confety_skin.size();) {
    const Ref<MovieClip>& piece = arr_confety_skin[p];
    piece->set_x(piece->x() + arr_confety_sko_x[p]);
    piece->set_rotation(piece->rotation() + 5 * arr_confety_sko_x[p]);
    arr_confety_sko_x[p] -= 0.005;
    piece->set_y(piece->y() - arr_confety_sko_y[p]);
    // The loss of 0.09 a frame acts as gravity: a piece rising at 4.5 stops after 50 frames and
    // then falls.
    arr_confety_sko_y[p] -= 0.09;
    if (piece->y() > confetti_gone_below) {
      _re(piece, zone("up_all_zone"));
      // This has to follow _re, because piece refers into the array. p stays put, as the next
      // piece has moved into its slot.
      record::erase(static_cast<Confetti&>(*this), p);
      continue;
    }
    ++p;
  }
}

}  // namespace mw
