#pragma once
// The element builders that the scenes call while the level is built: terrain (ground rows,
// platforms, tiles, zones, water, bushes), objects (gates, chests, fish, blocks, keys, levers
// and drawbridges, walls, traps, doors, teleport pads, windows, holiday items) and foxes.
//
// Every builder follows one contract for each clip it makes: create it on its layer at the
// column's x, set its y to the row's, set its frames, children, width and alpha, append it to
// the scene list `arr_scene[load_scene_type]` (fish and window masks excepted) and to its record
// group, then add the slot offset of `direct_move` to x and `world_pos` to y (direct_sp, or
// direct2_sp for blocks). Arguments are grid columns (a, b, c) and rows (r) of the scene being
// built unless named pixels; rows outside 0..20 and an unknown world theme place nothing.
#include "level/game.h"

namespace mw::content {

// --- The build contract ------------------------------------------------------------------
// Adds the slot offset and world_pos to `sprite_var` (direct_sp) or `sprite2_var` (direct2_sp).
void direct_sp(Game& g);
void direct2_sp(Game& g);

// --- Terrain -----------------------------------------------------------------------------
void load_down_full(Game& g, double dx);   // 18 middle ground tiles, columns 0..17, shifted dx px
void load_down_full2(Game& g, double dx);  // the same in magic ground
void load_down2_full(Game& g);             // second-style ground 0..17 and a floor zone on row 1
void load_down_except(Game& g, double a, double b, double le, double re);
void load_down_except2(Game& g, double a, double b, double le, double re);  // magic ground
void load_down2_except(Game& g, double a, double b, double le, double re);  // second style + zone
void add_platform(Game& g, double a, double b, double r);
void add_platform2(Game& g, double a, double b, double r, double le, double re);
void add_platform3(Game& g, double a, double b, double r);    // magic: a floor only with um_see
void add_stone_tiles(Game& g, double a, double b, double r);  // a floor only without um_see_empty
void add_bridge(Game& g, double a, double b, double r);
void add_up_zone(Game& g, double a, double w, double r);  // w: a width in columns
// A bridge deck parked at y 2500, appended to the floor zones; the drawbridge builder records it
// with its drawbridge.
Ref<MovieClip> add_up2_zone(Game& g, double a, double w);
void add_back_zone(Game& g, double c, double r);          // tied to the block in sprite2_var
void add_boss_zone(Game& g, double c, double r);
void add_dead_zone(Game& g, double a, double b);
void add_empty_tile(Game& g, double c, double r);
void add_bush(Game& g, double c, double r);

// Single tiles (x in pixels before the slot offset); `piece` is the tile's frame.
void add_tile_down(Game& g, double x, int piece);
void add_tile_down_magic(Game& g, double x, int piece);
void add_tile_down2(Game& g, double x, int piece);
void add_tile(Game& g, double x, double r, int piece);
void add_tile_magic(Game& g, double x, double r, int piece);
void add_tile_stone(Game& g, double x, double r);
void add_tile_bridge(Game& g, double x, double r, int piece);
void add_tile_dead(Game& g, double x, double frame);

// --- Objects -----------------------------------------------------------------------------
void add_start(Game& g, double c, double r);
void add_finish(Game& g, double c, double r);
void add_chest(Game& g, double c, double r, double type, double id);
void add_chest2(Game& g, double c, double r, double type, double id);
void add_fish_line(Game& g, double a, double b, double r, double type);
void add_fish_sprite(Game& g, double c, double r, double type);
void add_block_cl(Game& g, double c, double r);
void add_block2_cl(Game& g, double c, double r, double side);
void add_block3_cl(Game& g, double c, double r);
void add_block4_cl(Game& g, double c, double r);
void add_block_castle(Game& g, double c, double r, double frame, double side);
void add_key_door(Game& g, double c, double r);
void add_bt(Game& g, double c, double r);
void add_bridge_bt(Game& g, double a, double b, double r);
void add_bridge2_bt(Game& g, double a, double b, double r);
void add_wall(Game& g, double c, double r, double look);
void add_trap(Game& g, double c, double r);
void add_door(Game& g, double c, double r);
void add_tele(Game& g, double a, double r1, double b, double r2);
void add_window(Game& g, double c, double r, double frame);
void add_fireforks(Game& g, double c, double r);
void add_gift(Game& g, double c, double r, double n);

// --- Foxes -------------------------------------------------------------------------------
void add_ene(Game& g, double c, double r, double fox_level, double outfit);
// The fourth value is ignored; the outfit is drawn from (and leaves) arr_all_rnd_wear. With an
// empty pool no fox is placed.
void add_ene_rnd(Game& g, double c, double r, double fox_level, double ignored);

// --- Scene specials ----------------------------------------------------------------------
// Sets the y of every cat of arr_cat_skin to the y of row r.
void cats_row(Game& g, double r);
// Creates `symbol` on `layer` at (x, y) px, appends it to the scene list and applies the slot.
Ref<MovieClip> place_clip(Game& g, std::string_view symbol, std::string_view layer, double x, double y);

}  // namespace mw::content
