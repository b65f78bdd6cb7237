/*
 * Turns a scene name into level content. The name is offered to the boss builders first and then
 * to the installed level library, whose scenes are plain lists of calls. Each call that passes the
 * filter for the current holiday, gift and skill state is dispatched, in list order, to the
 * element builder it names. The builders work directly on the level screen and shift their clips
 * by its current slot and camera offset, so both must be right before a scene starts. Field names
 * inside the data are matched against two short fixed lists, which limits what a scene can write
 * by name.
 */
#include "level/content/scene_registry.h"

#include "level/content/boss_arenas.h"
#include "level/content/builders.h"
#include "level/content/level_build.h"
#include "level/content/level_library.h"
#include "platform/services/trace.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

using content::Call;
using content::SceneCall;

// Takes the conditions once per scene, so all its calls are filtered against the same state. The
// builders read um_see and um_see_empty from the screen itself, so those flags must be set before
// a scene is built. Gifts count from 1; entry 0 keeps its default.
content::BuildInputs inputs_of(const Game& g) {
  content::BuildInputs in;
  in.holiday = Main::holiday_mode;
  for (std::size_t n = 1; n < in.gift.size(); ++n) in.gift[n] = save_equals(Main::sav(), gift_key(static_cast<int>(n)), 1);
  in.um_see = g.um_see;
  in.um_see_empty = g.um_see_empty;
  return in;
}

// Gives the address of the field, so the caller can replace the reference it holds. Any other name
// gives null, which the caller takes as "store nowhere".
Ref<MovieClip>* clip_field(Game& g, std::string_view name) {
  if (name == "boss_zone2_cl") return &g.boss_zone2_cl;
  if (name == "boss_platform") return &g.boss_platform;
  if (name == "mirrow_dead_cl") return &g.mirrow_dead_cl;
  if (name == "boss_zone_cl") return &g.boss_zone_cl;
  if (name == "boss_cl") return &g.boss_cl;
  return nullptr;
}

// Same scheme for the numeric fields; a new one needs a line here before scene data can set it.
double* number_field(Game& g, std::string_view name) {
  if (name == "boss_status") return &g.boss_status;
  if (name == "boss_hp") return &g.boss_hp;
  if (name == "boss_hp2") return &g.boss_hp2;
  return nullptr;
}

void build(Game& g, const SceneCall& call) {
  namespace c = content;
  // The index is the position in the whole argument list, texts included: place_clip has texts at
  // 0, 1 and 4 and its numbers at 2 and 3.
  const auto a = [&](std::size_t i) { return call.num(i); };
  switch (call.call) {
    case Call::load_down_full: c::load_down_full(g, a(0)); break;
    case Call::load_down_full2: c::load_down_full2(g, a(0)); break;
    case Call::load_down2_full: c::load_down2_full(g); break;
    case Call::load_down_except: c::load_down_except(g, a(0), a(1), a(2), a(3)); break;
    case Call::load_down_except2: c::load_down_except2(g, a(0), a(1), a(2), a(3)); break;
    case Call::load_down2_except: c::load_down2_except(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_platform: c::add_platform(g, a(0), a(1), a(2)); break;
    case Call::add_platform2: c::add_platform2(g, a(0), a(1), a(2), a(3), a(4)); break;
    case Call::add_platform3: c::add_platform3(g, a(0), a(1), a(2)); break;
    case Call::add_stone_tiles: c::add_stone_tiles(g, a(0), a(1), a(2)); break;
    case Call::add_bridge: c::add_bridge(g, a(0), a(1), a(2)); break;
    case Call::add_up_zone: c::add_up_zone(g, a(0), a(1), a(2)); break;
    case Call::add_back_zone: c::add_back_zone(g, a(0), a(1)); break;
    case Call::add_boss_zone: c::add_boss_zone(g, a(0), a(1)); break;
    case Call::add_dead_zone: c::add_dead_zone(g, a(0), a(1)); break;
    case Call::add_empty_tile: c::add_empty_tile(g, a(0), a(1)); break;
    case Call::add_start: c::add_start(g, a(0), a(1)); break;
    case Call::add_finish: c::add_finish(g, a(0), a(1)); break;
    case Call::add_chest: c::add_chest(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_chest2: c::add_chest2(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_fish_line: c::add_fish_line(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_fish_sprite: c::add_fish_sprite(g, a(0), a(1), a(2)); break;
    case Call::add_block_cl: c::add_block_cl(g, a(0), a(1)); break;
    case Call::add_block2_cl: c::add_block2_cl(g, a(0), a(1), a(2)); break;
    case Call::add_block3_cl: c::add_block3_cl(g, a(0), a(1)); break;
    case Call::add_block4_cl: c::add_block4_cl(g, a(0), a(1)); break;
    case Call::add_block_castle: c::add_block_castle(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_key_door: c::add_key_door(g, a(0), a(1)); break;
    case Call::add_bt: c::add_bt(g, a(0), a(1)); break;
    case Call::add_bridge_bt: c::add_bridge_bt(g, a(0), a(1), a(2)); break;
    case Call::add_bridge2_bt: c::add_bridge2_bt(g, a(0), a(1), a(2)); break;
    case Call::add_wall: c::add_wall(g, a(0), a(1), a(2)); break;
    case Call::add_trap: c::add_trap(g, a(0), a(1)); break;
    case Call::add_door: c::add_door(g, a(0), a(1)); break;
    case Call::add_tele: c::add_tele(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_window: c::add_window(g, a(0), a(1), a(2)); break;
    case Call::add_fireforks: c::add_fireforks(g, a(0), a(1)); break;
    case Call::add_gift: c::add_gift(g, a(0), a(1), a(2)); break;
    case Call::add_ene: c::add_ene(g, a(0), a(1), a(2), a(3)); break;
    case Call::add_ene_rnd: c::add_ene_rnd(g, a(0), a(1), a(2), a(3)); break;
    case Call::cats_row: c::cats_row(g, a(0)); break;
    case Call::place_clip: {
      Ref<MovieClip> made = c::place_clip(g, call.text(0), call.text(1), a(2), a(3));
      // With an unlisted field name the clip still stands in the scene, but no field refers to it.
      // With a listed one the field is overwritten even when no clip was made.
      if (Ref<MovieClip>* field = clip_field(g, call.text(4))) *field = made;
      break;
    }
    case Call::set_field:
      if (double* field = number_field(g, call.text(0))) *field = a(1);
      break;
    case Call::reached_only_through: break;  // claims are kept apart from the calls
  }
}

}  // namespace

bool run_scene_builder(Game& game, std::string_view name) {
  // A name the boss builders accept never reaches the library, and the trace below is not written
  // for it.
  if (content::run_boss_builder(game, name)) return true;
  const content::Scene* scene = content::installed_levels().scene(name);
  if (!scene) return false;
  const content::BuildInputs in = inputs_of(game);
  int built = 0;
  for (const SceneCall& call : scene->calls) {
    if (!content::call_wanted(call, in)) continue;
    build(game, call);
    // Counts dispatched calls, not clips: one add_platform of four tiles adds 1. A scene whose
    // calls are all filtered out still returns true, with 0 here.
    ++built;
  }
  trace::emit("scene", {{"name", name}, {"calls", built}, {"fish_total", game.fish_per_level_overall}});
  return true;
}

}  // namespace mw
