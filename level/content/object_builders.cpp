// Gates, chests, fish, blocks, keys, levers and drawbridges, walls, traps, doors, teleport
// pads, castle windows and the holiday fireworks and gift.
#include "level/content/build_site.h"
#include "level/content/builders.h"
#include "level/content/grid.h"
#include "level/record_group.h"
#include "platform/services/num.h"
#include "platform/services/trace.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw::content {
namespace {

using detail::add_to_scene;
using detail::create;
using detail::row_at;

constexpr double block_shift = 23;         // add_block2_cl: a block standing between two columns
constexpr double castle_block_shift = 30;  // add_block_castle
constexpr int chest_closed = 1, chest_opened = 2;
constexpr int chest_chained = 2;

// Creates an object standing in the cell (c, r) on `layer`, appended to the scene list; the
// caller records it and applies the slot.
Ref<MovieClip> object_at(Game& g, std::string_view symbol, double c, double r,
                         std::string_view layer = "world_zone") {
  const auto y = row_at(g, r);
  if (!y) return {};
  Ref<MovieClip> made = create(g, symbol, layer, column_x(c), *y);
  if (made) add_to_scene(g, made);
  return made;
}

// A block builder's clip also becomes the block that the next turn-back zones belong to.
Ref<MovieClip> block_at(Game& g, std::string_view symbol, double c, double r) {
  Ref<MovieClip> block = object_at(g, symbol, c, r);
  if (block) g.sprite2_var = block;
  return block;
}

// Chests open on their save state: 2 once opened, closed for 1 and for anything else the
// save may hold.
int chest_status(const Game& g, double id) {
  return save_int_or(Main::sav(), chest_key(g.game_level, to_int(id)), chest_closed) == chest_opened ? chest_opened
                                                                                                     : chest_closed;
}

void chest(Game& g, std::string_view symbol, double c, double r, double type, double id) {
  Ref<MovieClip> made = object_at(g, symbol, c, r);
  if (!made) return;
  const int status = chest_status(g, id);
  made->goto_and_stop(status);
  // A closed chest shows its chain when it is chained; an opened one stays as its frame shows it.
  if (status == chest_closed) made->clip("ch2.chest2.cep_cl")->set_visible(type == chest_chained);
  record::push(static_cast<ChestRecord&>(g), made, static_cast<double>(status), type, id);
  direct_sp(g);
  trace::emit("chest", {{"id", id}, {"type", type}, {"status", status}, {"x", made->x()}, {"y", made->y()}});
}

void tele_pad(Game& g, double c, double r, double direct) {
  Ref<MovieClip> pad = object_at(g, "tele_vaz", c, r);
  if (!pad) return;
  pad->goto_and_stop(g.um_teleport ? 1 : 2);
  record::push(static_cast<TelePads&>(g), pad, direct);
  direct_sp(g);
}

// A drawbridge at pixel x of row r with its deck over columns a..b-1.
Ref<MovieClip> drawbridge(Game& g, double x, double a, double b, double r) {
  const auto y = row_at(g, r);
  if (!y) return {};
  Ref<MovieClip> bridge = create(g, "bridge_vaz", "preworld_zone", x, *y);
  if (!bridge) return bridge;
  add_to_scene(g, bridge);
  direct_sp(g);
  Ref<MovieClip> deck = add_up2_zone(g, a, b - a);
  record::push(static_cast<BridgeRecord&>(g), bridge, 1.0, deck);
  return bridge;
}

}  // namespace

void add_start(Game& g, double c, double r) {
  Ref<MovieClip> gate = object_at(g, "rembo_vaz", c, r);
  if (!gate) return;
  g.start_cl = gate;
  g.start_ex = true;
  direct_sp(g);
}

void add_finish(Game& g, double c, double r) {
  Ref<MovieClip> finish = object_at(g, "finish_vaz", c, r);
  if (!finish) return;
  finish->goto_and_stop(Main::holiday_mode ? 2 : 1);
  g.finish_cl = finish;
  g.finish_ex = true;
  direct_sp(g);
}

void add_chest(Game& g, double c, double r, double type, double id) { chest(g, "chest_vaz", c, r, type, id); }
void add_chest2(Game& g, double c, double r, double type, double id) { chest(g, "chest2_vaz", c, r, type, id); }

void add_fish_line(Game& g, double a, double b, double r, double type) {
  // A reversed range places nothing.
  const int n = detail::columns_in(a, b);
  for (int i = 0; i < n; ++i) add_fish_sprite(g, a + i, r, type);
}

void add_fish_sprite(Game& g, double c, double r, double type) {
  const int score = fish_score(type);
  const auto y = row_at(g, r);
  if (score == 0 || !y) return;  // another type would be a fish without a score
  Ref<MovieClip> fish = create(g, "fish_vaz", "world_zone", column_x(c), *y);
  if (!fish) return;
  fish->clip("f_1")->goto_and_stop(to_int(type));
  // Fish are kept out of the scene lists: the run moves the fish record itself.
  record::push(static_cast<FishRecord&>(g), fish, type, static_cast<double>(score));
  g.fish_per_level_overall += score;
  direct_sp(g);
}

void add_block_cl(Game& g, double c, double r) {
  if (block_at(g, theme_asset(ThemeAsset::block, g.game_type_level), c, r)) direct2_sp(g);
}

void add_block2_cl(Game& g, double c, double r, double side) {
  Ref<MovieClip> block = block_at(g, theme_asset(ThemeAsset::block, g.game_type_level), c, r);
  if (!block) return;
  block->goto_and_stop(DataMovieClip::_rnd(100) > 50 ? 2 : 3);
  block->set_x(block->x() + (side == 2 ? block_shift : -block_shift));
  direct2_sp(g);
}

void add_block3_cl(Game& g, double c, double r) {
  Ref<MovieClip> block = block_at(g, "block3_cl_vaz", c, r);
  if (!block) return;
  if (g.um_see_empty) block->set_alpha(faded_stone_alpha);
  direct2_sp(g);
}

void add_block4_cl(Game& g, double c, double r) {
  Ref<MovieClip> block = block_at(g, "block_skin6_cl_vaz", c, r);
  if (!block) return;
  if (!g.um_see) block->set_alpha(faint_magic_alpha);
  direct2_sp(g);
}

void add_block_castle(Game& g, double c, double r, double frame, double side) {
  Ref<MovieClip> block = block_at(g, "block_castle_vaz", c, r);
  if (!block) return;
  block->goto_and_stop(to_int(frame));
  block->set_x(block->x() + (side == 1 ? castle_block_shift : -castle_block_shift));
  direct2_sp(g);
}

void add_key_door(Game& g, double c, double r) {
  Ref<MovieClip> key = object_at(g, "key_door_vaz", c, r);
  if (!key) return;
  g.arr_key_door_skin.push_back(key);
  direct_sp(g);
}

void add_bt(Game& g, double c, double r) {
  Ref<MovieClip> lever = object_at(g, "button_vaz", c, r);
  if (!lever) return;
  lever->goto_and_stop(1);
  g.arr_bt_skin.push_back(lever);
  direct_sp(g);
}

void add_bridge_bt(Game& g, double a, double b, double r) { drawbridge(g, column_x(a), a, b, r); }

void add_bridge2_bt(Game& g, double a, double b, double r) {
  // Mirrored: its origin at the right edge of column b.
  Ref<MovieClip> bridge = drawbridge(g, column_width * b, a, b, r);
  if (bridge) bridge->set_scale_x(-bridge->scale_x());
}

void add_wall(Game& g, double c, double r, double look) {
  Ref<MovieClip> wall = object_at(g, "wall_vaz", c, r);
  if (!wall) return;
  const int frame = to_int(look);
  wall->clip("telo")->goto_and_stop(frame);
  wall->clip("w2")->goto_and_stop(frame == 2 ? (DataMovieClip::_rnd(100) > 50 ? 2 : 3) : frame);
  record::push(static_cast<WallRecord&>(g), wall, 1.0);
  direct_sp(g);
}

void add_trap(Game& g, double c, double r) {
  Ref<MovieClip> trap = object_at(g, theme_asset(ThemeAsset::trap, g.game_type_level), c, r, "preworld_zone");
  if (!trap) return;
  trap->clip("warning_cl")->set_visible(false);
  record::push(static_cast<TrapRecord&>(g), trap, 1.0);
  direct_sp(g);
}

void add_door(Game& g, double c, double r) {
  Ref<MovieClip> door = object_at(g, "door_vaz", c, r);
  if (!door) return;
  record::push(static_cast<DoorRecord&>(g), door, 1.0);
  direct_sp(g);
}

void add_tele(Game& g, double a, double r1, double b, double r2) {
  // Both pads or none, so that each pad's partner is its neighbour in the pad records.
  if (!row_at(g, r1) || !row_at(g, r2)) return;
  tele_pad(g, a, r1, 1);
  tele_pad(g, b, r2, -1);
}

void add_window(Game& g, double c, double r, double frame) {
  Ref<MovieClip> window = object_at(g, "window_vaz", c, r);
  if (!window) return;
  window->goto_and_stop(to_int(frame));
  direct_sp(g);
  if (frame != 1) return;
  // The frame-1 windows let the far background show through: a mask piece at the window in
  // each mask layer (the layers move with the world; the pieces are on no scene list).
  for (const Ref<MovieClip>& layer : {g.maska_zone, g.maska2_zone}) {
    if (!layer) continue;
    DataMovieClip::_sp(g.sprite_var, "maska_vaz", layer, window->x(), window->y());
  }
}

void add_fireforks(Game& g, double c, double r) {
  Ref<MovieClip> fireworks = object_at(g, "fireworks_vaz", c, r);
  if (!fireworks) return;
  g.registrations.add_frame_handler(&g, &Game::fireworks_f);
  g.fireworks_cl = fireworks;
  g.fireworks_ex = true;
  g.fireworks_status = 1;
  direct_sp(g);
}

void add_gift(Game& g, double c, double r, double n) {
  const int gift = to_int(n);
  if (!Main::holiday_mode || !save_equals(Main::sav(), gift_key(gift), 1)) return;
  Ref<MovieClip> made = object_at(g, "gift_vaz", c, r);
  if (!made) return;
  g.registrations.add_frame_handler(&g, &Game::gift_f);
  made->clip("g2.arr_gift")->goto_and_stop(gift);
  g.gift_cl = made;
  g.gift_status = gift;
  direct_sp(g);
}

}  // namespace mw::content
