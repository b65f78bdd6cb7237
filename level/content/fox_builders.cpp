// Fixed foxes, which wear a given outfit and drop one of its parts, and random foxes, whose
// outfit comes from the run's random outfit pool and which drop nothing.
#include <algorithm>

#include "items/attack_frames.h"
#include "items/combat.h"
#include "items/outfits.h"
#include "level/content/build_site.h"
#include "level/content/builders.h"
#include "level/content/grid.h"
#include "level/record_group.h"
#include "platform/services/services.h"
#include "platform/services/trace.h"

namespace mw::content {
namespace {

constexpr int fox_skin = 5;
constexpr int facing_left = 2;  // toward a squad that comes from the left
constexpr int standing_pose = 71;
constexpr int idle_frames = 250;  // the figure starts on 2..251, so that idle foxes are out of step

using PartExists = int (*)(items::Part, double);

// A row outside the grid ends the build before the clip is made, so the fox group gains no record.
// `exists` is the one rule that differs between fixed and random foxes: it decides which parts of
// the outfit the fox has.
void place_fox(Game& g, double c, double r, double fox_level, int outfit, bool random, PartExists exists) {
  const auto y = detail::row_at(g, r);
  if (!y) return;
  Ref<MovieClip> fox = detail::create(g, "cat_vaz", "fox_zone", column_x(c), *y);
  if (!fox) return;
  fox->goto_and_stop(facing_left);
  fox->clip("cat1")->goto_and_stop(standing_pose);
  fox->clip("cat1.cat2")->goto_and_play(2 + DataMovieClip::_rnd(idle_frames));
  detail::add_to_scene(g, fox);

  // A part field holds the outfit number when the fox has that part and 0 when it has not: outfit
  // 7 without a head gives 7, 7, 0.
  const auto part = [&](items::Part p) { return exists(p, outfit) ? static_cast<double>(outfit) : 0.0; };
  const FoxStats stats = fox_stats(fox_level);
  const double type = items::got_attack_type_from_set(outfit) - 2;
  const double frame = items::got_frame_attack_set(outfit);
  const double sound = items::got_sounds_attack_set(outfit).value_or(0);
  // The values are positional, so their order must follow the fields of the record group. Fox
  // level 3 pushes speed 20, attack 20, hp 50 twice, and later a reload speed of 20 + 30 = 50.
  record::push(static_cast<FoxRecord&>(g), fox, static_cast<double>(fox_skin), stats.speed, stats.attack, stats.hp,
               stats.hp, part(items::Part::body), part(items::Part::hand), part(items::Part::head), type, 1.0, 0.0,
               0.0, static_cast<double>(outfit), 0.0, 0.0, 0.0, fox_reload_speed(stats), frame, 0.0, sound,
               random ? 1.0 : 0.0);
  // The slot shift comes before the trace, which therefore reports the fox's place in the level
  // and not in its scene.
  direct_sp(g);
  // The record was pushed last, so its index is size - 1.
  const int index = static_cast<int>(g.arr_fox_skin.size()) - 1;
  trace::emit("fox", {{"index", index},
                      {"x", fox->x()},
                      {"y", fox->y()},
                      {"outfit", outfit},
                      {"level", fox_level},
                      {"hp", stats.hp},
                      {"attack", stats.attack},
                      {"speed", stats.speed},
                      {"random", random}});
  g.load_fox_detail(index);
}

}  // namespace

void add_ene(Game& g, double c, double r, double fox_level, double outfit) {
  // An outfit value that gives no id places nothing.
  const auto id = items::outfit_id(outfit);
  if (!id) return;
  place_fox(g, c, r, fox_level, *id, false, &items::part_ex);
}

void add_ene_rnd(Game& g, double c, double r, double fox_level, double) {
  // The row is tested before the draw, so a fox that cannot be placed uses up no outfit of the
  // pool.
  if (g.arr_all_rnd_wear.empty() || !detail::row_at(g, r)) return;
  const std::size_t n = g.arr_all_rnd_wear.size();
  // The clamp keeps the index inside the pool even if the draw came out as n.
  const auto k = std::min(static_cast<std::size_t>(DataMovieClip::_rnd(static_cast<double>(n))), n - 1);
  const int outfit = g.arr_all_rnd_wear[k];
  // The outfit leaves the pool before the fox is placed, so one pool entry dresses one fox at
  // most.
  g.arr_all_rnd_wear.erase(g.arr_all_rnd_wear.begin() + static_cast<std::ptrdiff_t>(k));
  place_fox(g, c, r, fox_level, outfit, true, &items::random_fox_part_ex);
}

}  // namespace mw::content
