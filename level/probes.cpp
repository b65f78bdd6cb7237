// The probes the run loop and the battle ask about ground, floors, positions and battle state,
// and the battle list. Each answers 1 or 0.
#include <algorithm>

#include "level/game.h"

namespace mw {

Ref<MovieClip> Game::cat_clip(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= arr_cat_skin.size()) return nullptr;
  return arr_cat_skin[static_cast<std::size_t>(k)];
}

// The ground moves with world_pos, so it is worked out anew at each call.
double Game::ground_line() const { return level0_y + world_pos; }

// When several zones touch the probe, the first in arr_up_skin wins; null means no floor.
Ref<MovieClip> Game::floor_under(const MovieClip& probe) const {
  for (const auto& zone : arr_up_skin)
    if (probe.hit_test_object(*zone)) return zone;
  return nullptr;
}

// Not a pure test: a cat that has landed is moved onto the surface. The ground is tried before the
// floor zones.
int Game::ch_hit_cat_down(int k) {
  Ref<MovieClip> cat = cat_clip(k);
  if (!cat) return 0;
  if (cat->y() >= ground_line()) {
    cat->set_y(ground_line());
    cat1_const_y = 475;
    return 1;
  }
  if (Ref<MovieClip> zone = floor_under(*cat->clip("telo_down"))) {
    // Must run before set_y, which would make the difference 0. A cat at y 310 over a zone at 300
    // moves up by 10, and cat1_const_y drops by the same 10.
    cat1_const_y -= cat->y() - zone->y();
    cat->set_y(zone->y());
    return 1;
  }
  return 0;
}

// An empty squad counts as standing.
int Game::ch_cats_on_stay() { return arr_cat_skin.empty() ? 1 : ch_hit_cat_down(0); }

// Same test as ch_hit_cat_down, but it moves nothing.
int Game::ch_hit_cat_down_only_check(int k) const {
  Ref<MovieClip> cat = cat_clip(k);
  if (!cat) return 0;
  return cat->y() >= ground_line() || floor_under(*cat->clip("telo_down")) ? 1 : 0;
}

// Asks whether there is footing on the side chosen by direct_move. A floor zone there answers 1
// before the dead zones are looked at.
int Game::ch_hit_wall_battle(int k) const {
  Ref<MovieClip> cat = cat_clip(k);
  if (!cat) return 0;
  if (floor_under(*cat->clip(direct_move == 1 ? "telo_down2" : "telo_down3"))) return 1;
  const Ref<MovieClip> feet = cat->clip("telo_down");
  for (const auto& zone : arr_dead_skin)
    if (feet->hit_test_object(*zone)) return 0;
  // The exact comparison holds for a cat that ch_hit_cat_down has set on this very line.
  return cat->y() == ground_line() ? 1 : 0;
}

// Mirrors the cat's probe, with telo_down2 and telo_down3 swapped. Foxes are also refused by
// turn-back zones, unless a floor zone has already answered 1.
int Game::fox_ch_hit_wall_in_battle(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= arr_fox_skin.size()) return 0;
  const Ref<MovieClip>& fox = arr_fox_skin[static_cast<std::size_t>(n)];
  if (floor_under(*fox->clip(direct_move == 1 ? "telo_down3" : "telo_down2"))) return 1;
  const Ref<MovieClip> body = fox->clip("telo");
  for (const auto& zone : arr_back_skin)
    if (body->hit_test_object(*zone)) return 0;
  const Ref<MovieClip> feet = fox->clip("telo_down");
  for (const auto& zone : arr_dead_skin)
    if (feet->hit_test_object(*zone)) return 0;
  return fox->y() == ground_line() ? 1 : 0;
}

// Picks by squad order, not by distance.
Ref<MovieClip> Game::first_living_cat() const {
  for (std::size_t c = 0; c < arr_cat_skin.size(); ++c)
    if (arr_cat_hp[c] > 0) return arr_cat_skin[c];
  return nullptr;
}

// Asks for more than 80 px between cat and x: with direct_move 1, a cat at 100 and x 200 give 180
// < 200, so 1.
int Game::ex_cat_left(double x) const {
  Ref<MovieClip> cat = first_living_cat();
  if (!cat) return 0;
  return (direct_move == 1 ? cat->x() + 80 < x : cat->x() - 80 > x) ? 1 : 0;
}

// Allows up to 10 px past x: with direct_move 1 and x 200, a cat at 205 still gives 1.
int Game::ex_cat_left2(double x) const {
  Ref<MovieClip> cat = first_living_cat();
  if (!cat) return 0;
  return (direct_move == 1 ? cat->x() < x + 10 : cat->x() > x - 10) ? 1 : 0;
}

int Game::ch_forward_ex_enemy(double x) const {
  for (const auto& fox : arr_enemy_in_battle)
    if (direct_move == 1 ? fox->x() > x : fox->x() < x) return 1;
  // In a boss run the answer is 1 even with no fox ahead.
  return boss_mode ? 1 : 0;
}

// 1 while some cat is in a state other than 4 or 68; an empty squad gives 0.
int Game::ch_ex_cat_status_none_4() const {
  return std::any_of(arr_cat_status.begin(), arr_cat_status.end(), [](double s) { return s != 4 && s != 68; }) ? 1 : 0;
}

// Keeps each fox in the list once, so delete_enemy_in_battle needs to erase just one entry.
void Game::add_enemy_in_battle(const Ref<MovieClip>& fox) {
  if (!ch_ex_enemy_in_battle(fox)) arr_enemy_in_battle.push_back(fox);
}

int Game::ch_ex_enemy_in_battle(const Ref<MovieClip>& fox) const {
  return std::find(arr_enemy_in_battle.begin(), arr_enemy_in_battle.end(), fox) != arr_enemy_in_battle.end() ? 1 : 0;
}

void Game::delete_enemy_in_battle(const Ref<MovieClip>& fox) {
  auto it = std::find(arr_enemy_in_battle.begin(), arr_enemy_in_battle.end(), fox);
  if (it != arr_enemy_in_battle.end()) arr_enemy_in_battle.erase(it);
}

}  // namespace mw
