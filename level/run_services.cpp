// Services of the run: flying fish with the healing skill, the score and its basket, tickets and
// the key chests.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "level/game.h"
#include "level/run_trace.h"
#include "platform/services/num.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

// (level, chest id) of the key chests: they give a key on every run and are never saved.
constexpr std::array<std::pair<int, int>, 8> key_chests = {
    {{5, 2}, {6, 1}, {9, 2}, {10, 1}, {12, 1}, {14, 1}, {17, 1}, {20, 3}}};

}  // namespace

void Game::add_fish(double x, double y, double type, double value) {
  Ref<MovieClip> fish = _sp(nullptr, "fish2_vaz", zone("up_all_zone"), x, y + 28);
  fish->clip("f_1")->goto_and_stop(to_int(type));
  const double dx_ = fish->x() - 25, dy_ = fish->y() - 25;
  const double r = std::sqrt(dx_ * dx_ + dy_ * dy_);
  record::push(static_cast<FlyingFish&>(*this), fish, value, r > 0 ? -dx_ / r : 0, r > 0 ? dy_ / r : 0);
  if (!um_healing) return;
  for (std::size_t c = 0; c < arr_cat_skin.size(); ++c) {
    if (!(arr_cat_hp[c] < arr_cat_hp2[c])) continue;
    arr_cat_hp[c] = std::min(arr_cat_hp[c] + um_healing_power, arr_cat_hp2[c]);
    const Ref<MovieClip>& cat = arr_cat_skin[c];
    arr_last_frame.push_back(_sp(nullptr, "call_hp_vaz", zone("up_all_zone"), cat->x(), cat->y()));
  }
}

void Game::add_score(double n) {
  fish_per_level = to_int(fish_per_level + n);
  if (Ref<DisplayObject> text = child("score_tx"); text && text->as_text_field())
    text->as_text_field()->set_text(num_to_text(fish_per_level));
  // A run without fish shows the empty basket's first frame.
  const int frame = fish_per_level_overall == 0
                        ? 1
                        : to_int((fish_per_level_overall - fish_per_level) * 10.0 / fish_per_level_overall);
  clip("backet_cl")->goto_and_stop(std::max(frame, 1));
}

void Game::get_ticket(int kind) {
  Ref<MovieClip> ticket = _sp(nullptr, "talon_vaz", zone("up_all_zone"), 384, 240);
  ticket->clip("t2")->goto_and_stop(kind);
  Store& sav = Main::sav();
  save_add(sav, kind == 1 ? ticket_general_key : ticket_gold_key, 1);
  sav.flush();
  run_trace::pickup("ticket", kind);
}

int Game::chest_disposable(double id) const {
  const int level = chest_level();
  for (const auto& [l, c] : key_chests)
    if (l == level && c == id) return 0;
  return 1;
}

}  // namespace mw
