#include "level/content/boss_arenas.h"

#include <array>

#include "level/content/builders.h"
#include "platform/services/trace.h"

namespace mw::content {
namespace {

struct Arena {
  const char* symbol;
  double x, y;  // before the slot offset
  double hp;
  void (Game::*handler)();
};
constexpr std::array<Arena, 3> arenas = {{
    {"mehafox_vaz", 950, 475, 600, &Game::foxzilla_f},
    {"foxser_vaz", 950, 475, 2000, &Game::foxser_f},
    {"glafox_vaz", 950, 214, 3000, &Game::gladofox_f},
}};
// The finish's column on the run-out, by boss.
constexpr std::array<double, 3> finish_columns = {41, 51, 31};

void start_screen(Game& g) {
  load_down_full(g, 0);
  add_start(g, 1, 1);
  // The gate stands open: the squad walks out of it.
  if (g.start_cl) g.start_cl->goto_and_stop(2);
}

// Boss 2's climbing arena: three platforms on the left, three on the right, a block with a
// turn-back zone at each end of a climb, and the hit zone above the highest platform.
void climbing_arena(Game& g) {
  for (double row : {2, 5, 9}) add_platform(g, 0, 5, row);
  for (double row : {3, 7}) add_platform(g, 8, 15, row);
  add_platform(g, 8, 16, 10);
  for (const auto& [c, r] : {std::pair{0, 3}, {0, 6}, {0, 10}, {15, 4}, {15, 8}}) {
    add_block_cl(g, c, r);
    add_back_zone(g, c, r);
  }
  add_boss_zone(g, 16, 11);
}

void arena(Game& g) {
  load_down_full(g, 0);
  const int boss = g.game_level;
  if (boss < 1 || boss > static_cast<int>(arenas.size())) return;
  switch (boss) {
    case 1: add_boss_zone(g, 21, 1); break;
    case 2: climbing_arena(g); break;
    default: add_boss_zone(g, 24, 1); break;
  }
  const Arena& a = arenas[static_cast<std::size_t>(boss - 1)];
  g.boss_cl = place_clip(g, a.symbol, "preworld_zone", a.x, a.y);
  if (boss == 3) g.boss_platform = place_clip(g, "whole_vaz", "preworld_zone", 530, 140);
  g.boss_status = 1;
  g.boss_hp = g.boss_hp2 = a.hp;
  g.registrations.add_frame_handler(&g, a.handler);
  trace::emit("boss", {{"n", boss}, {"state", 1}});
}

void run_out(Game& g) {
  for (double dx : {0.0, 765.0, 1530.0, 2295.0}) load_down_full(g, dx);
  const int boss = g.game_level;
  if (boss >= 1 && boss <= static_cast<int>(finish_columns.size()))
    add_finish(g, finish_columns[static_cast<std::size_t>(boss - 1)], 1);
}

}  // namespace

bool run_boss_builder(Game& g, std::string_view name) {
  if (name == "load_level_1_boss1") {
    start_screen(g);
  } else if (name == "load_level_1_boss2") {
    load_down_full(g, 0);
  } else if (name == "load_level_1_boss3") {
    arena(g);
  } else if (name == "load_level_1_boss4") {
    run_out(g);
  } else {
    return false;
  }
  return true;
}

}  // namespace mw::content
