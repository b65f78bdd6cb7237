// Turn-arounds: the world runs back at three times the run speed while each cat runs on to the
// turning spot, turns and walks back into the mirrored formation.
#include "level/game.h"
#include "level/run_trace.h"

namespace mw {
namespace {

// Marks a cat that is still running to its turning spot. It is compared for equality, so a real
// distance in dist_i_x must never be 9999.
constexpr double no_budget = 9999;
constexpr double budget_step = 2;
constexpr double turn_factor = 3;

}  // namespace

// Starts a turn unless one is running or the squad is empty. Flipping direct_move and tripling
// speed_game here makes world_f wind dist_x back, while the registered frame handler moves the
// cats.
void Game::re_direct() {
  if (back_mode || arr_cat_skin.empty()) return;
  const bool was_right = direct_move == 1;
  registrations.add_frame_handler(this, was_right ? &Game::to_back_f : &Game::to_forward_f);
  direct_move = was_right ? 2 : 1;
  speed_game = (was_right ? -turn_factor : turn_factor) * SPEED_WORLD_CONST;
  arr_cat_skin[0]->goto_and_stop(was_right ? 2 : 1);
  // The leader turns at once; the followers wait for their own budget in turn_around_step.
  dist2_i_x = {dist_i_x[0], no_budget, no_budget, no_budget};
  back_x = dist_x;
  load_cat_detail(0);
  back_mode = true;
  run_trace::turn(was_right ? "left" : "right");
}

void Game::to_back_f() { turn_around_step(-1); }

void Game::to_forward_f() { turn_around_step(1); }

// Runs each frame as two half steps, so the end test on the leader is made twice as often and
// overshoots less.
void Game::turn_around_step(int to) {
  if (game_stop || game_pausa) return;
  for (int half = 0; half < 2; ++half) {
    if (arr_cat_skin.empty()) return;
    const double leader_x = arr_cat_skin[0]->x();
    if (to < 0 ? leader_x >= cat2_i_x[0] : leader_x <= cat_i_x[0]) {
      end_turn_around(to);
      continue;
    }
    for (std::size_t c = 0; c < arr_cat_skin.size() && c < 4; ++c) {
      Ref<MovieClip> cat = arr_cat_skin[c];
      cat->set_x(cat->x() - speed_game * 0.5);
      double& budget = dist2_i_x[c];
      if (budget != no_budget) {
        if (budget > 0) {
          budget -= budget_step;
          cat->set_x(cat->x() + (to < 0 ? -budget_step : budget_step));
        }
        continue;
      }
      cat->set_x(cat->x() - speed_game * 0.5);
      const double reached = static_cast<double>(c) * 50;
      // Follower c gets its budget once the world has run back more than 50 * c since the turn
      // began: cat 2 waits until dist_x has changed by over 100.
      if (to < 0 ? back_x - reached > dist_x : back_x + reached < dist_x) budget = dist_i_x[c];
    }
  }
}

// Sets the cats exactly on their mirrored places, which removes what the half steps overshot.
void Game::end_turn_around(int to) {
  registrations.remove_frame_handler(this, to < 0 ? &Game::to_back_f : &Game::to_forward_f);
  back_mode = false;
  speed_game = to * SPEED_WORLD_CONST;
  for (std::size_t c = 0; c < arr_cat_skin.size() && c < 4; ++c)
    arr_cat_skin[c]->set_x(to < 0 ? cat2_i_x[c] : cat_i_x[c]);
  for (std::size_t f = 0; f < arr_fox_skin.size(); ++f)
    if (arr_fox_status[f] != 3) arr_fox_skin[f]->goto_and_stop(to < 0 ? 1 : 2);
}

}  // namespace mw
