// Pose setters and dressing of the squad and the foxes: every pose change brings a fresh figure,
// so each setter dresses the cat again at once.
#include "items/outfits.h"
#include "level/game.h"
#include "platform/services/num.h"
#include "shell/cat_figure.h"

namespace mw {
namespace {

// Frames of the clip `cat1`.
constexpr int run_pose = 1, jump_pose = 2, fall_pose = 3, dead_pose = 5, wait_pose = 6, run_back_pose = 8,
              brake_pose = 9, reload_pose = 10;
constexpr int flying_offset = 58;  // 59..62: run, jump, fall and reload of a flying run
// Needs its own constant: reload_pose + flying_offset would be 68, while run, jump and fall do map
// to 59, 60 and 61.
constexpr int flying_reload_pose = 62;

}  // namespace

// Gives null for an index outside the squad, which turns set_cat_pose into a no-op.
Ref<MovieClip> Game::pose_of(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_skin.size()) return nullptr;
  return arr_cat_skin[static_cast<std::size_t>(k)]->clip("cat1");
}

// The dressing has to follow the frame change, because load_cat_detail looks up the figure that
// the new pose shows.
void Game::set_cat_pose(int k, int frame) {
  Ref<MovieClip> pose = pose_of(k);
  if (!pose) return;
  pose->goto_and_stop(frame);
  load_cat_detail(k);
}

bool Game::flying(int k) const {
  return k >= 0 && static_cast<std::size_t>(k) < arr_cat_type_run.size() &&
         arr_cat_type_run[static_cast<std::size_t>(k)] == 2;
}

int Game::run_type_pose(int k, int pose) const { return flying(k) ? pose + flying_offset : pose; }

void Game::load_cat_run(int k) { set_cat_pose(k, run_type_pose(k, run_pose)); }

// Starts the rise as well as the pose. In cat_dead_fall_f the factor 5 loses 0.3 a frame and falls
// below 0 on the 17th, which ends the rise.
void Game::load_cat_jump(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_skin.size()) return;
  const auto c = static_cast<std::size_t>(k);
  arr_cat_acc[c] = 5;
  arr_cat_jump[c] = 1;
  arr_cat_fall[c] = 0;
  set_cat_pose(k, run_type_pose(k, jump_pose));
}

// Changes the pose only; unlike load_cat_jump it leaves the fall flag and the speed factor to the
// caller.
void Game::load_cat_fall(int k) { set_cat_pose(k, run_type_pose(k, fall_pose)); }

void Game::load_cat_reload(int k) { set_cat_pose(k, flying(k) ? flying_reload_pose : reload_pose); }
// Waiting, running back, braking and dying use the same frame for normal and flying cats.
void Game::load_cat_wait(int k) { set_cat_pose(k, wait_pose); }
void Game::load_cat_run2(int k) { set_cat_pose(k, run_back_pose); }
void Game::load_cat_brake(int k) { set_cat_pose(k, brake_pose); }

void Game::load_cat_dead(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_status.size()) return;
  // ch_ex_cat_status_none_4 passes over status 68, so a dying cat no longer counts there.
  arr_cat_status[static_cast<std::size_t>(k)] = 68;
  set_cat_pose(k, dead_pose);
}

void Game::load_cat_detail(int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_skin.size()) return;
  const auto c = static_cast<std::size_t>(k);
  Ref<MovieClip> figure = figure::figure_of(*arr_cat_skin[c]);
  if (!figure) return;
  // The parts go in as head, body, hand, and the skin comes from the save index, not from the
  // position k in the squad.
  figure::dress_squad_cat(*figure, to_int(arr_cat_skin2[c]), {arr_cat_head[c], arr_cat_body[c], arr_cat_hand[c]},
                          arr_cat_artefact[c]);
}

void Game::load_fox_detail(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= arr_fox_skin.size()) return;
  const auto f = static_cast<std::size_t>(n);
  Ref<MovieClip> figure = figure::figure_of(*arr_fox_skin[f]);
  if (!figure) return;
  // Same order of head, body, hand, although FoxRecord lists the body first.
  figure::dress_fox(*figure, {arr_fox_head[f], arr_fox_body[f], arr_fox_hand[f]});
}

int Game::ch_without_weapon(double id) const { return items::ch_without_weapon(id); }

}  // namespace mw
