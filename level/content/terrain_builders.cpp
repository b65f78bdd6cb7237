// Ground rows, platforms, single tiles, zones, water and bushes.
#include <cmath>

#include "level/content/build_site.h"
#include "level/content/builders.h"
#include "level/content/grid.h"
#include "level/record_group.h"
#include "platform/services/num.h"

namespace mw::content {
namespace {

using detail::add_to_scene;
using detail::columns_in;
using detail::create;
using detail::random_frame;
using detail::row_at;

// The frames of one tile look: middle, left end, right end.
struct Pieces {
  // Frame numbers in the tile's own timeline, which differ by tile kind, so a piece is chosen
  // through its table and not by a fixed number.
  int middle, left, right;
};
// A run of four tiles with both ends shows frames 4, 1, 1, 5 as ground, 2, 1, 1, 3 as platform and
// 1, 2, 2, 3 as bridge.
constexpr Pieces ground_pieces{1, 4, 5};
constexpr Pieces platform_pieces{1, 2, 3};
constexpr Pieces bridge_pieces{2, 1, 3};

constexpr int arr_cl_frames = 3;
constexpr int obj_cl_frames = 33;
constexpr int bush_frames = 6;
constexpr double dead_zone_inset = 15;  // a dead zone keeps this far inside its outer columns

// The frame of column c in a..b: a left end at a (when le), a right end at b (when re and the
// run is longer than one tile), a middle piece elsewhere.
int piece_at(const Pieces& p, double c, double a, double b, bool le, bool re) {
  // The left end is tested first, so a one-tile run with both flags set shows the left piece. With
  // le off it shows the middle piece, whatever re says.
  if (c == a) return le ? p.left : p.middle;
  if (c == b) return re ? p.right : p.middle;
  return p.middle;
}

// Ground-style and platform-style tiles carry two random decorations: `arr_cl` on middle pieces
// and `obj_cl` on every piece.
void decorate(const Ref<MovieClip>& tile, int piece, const Pieces& p) {
  if (piece == p.middle) tile->clip("arr_cl")->goto_and_stop(random_frame(arr_cl_frames));
  tile->clip("obj_cl")->goto_and_stop(random_frame(obj_cl_frames));
}

// Finishes a tile: its frame, its decorations, the scene list and the slot.
void finish_tile(Game& g, const Ref<MovieClip>& tile, int piece, const Pieces* decorated) {
  // Accepts an empty tile, so callers can pass on the result of create unchecked. A null
  // `decorated` leaves the decorations alone, as for magic and bridge tiles.
  if (!tile) return;
  tile->goto_and_stop(piece);
  if (decorated) decorate(tile, piece, *decorated);
  add_to_scene(g, tile);
  // The shift acts on g.sprite_var and not on the `tile` argument, so that field must still hold
  // this tile here.
  direct_sp(g);
}

void set_alpha(const Ref<MovieClip>& clip, double alpha) {
  if (clip) clip->set_alpha(alpha);
}

// Tiles a..b with end pieces by the flags; `tile` lays one at x with its frame.
template <class LayTile>
void lay_tiles(double a, double b, double le, double re, const Pieces& p, LayTile tile) {
  // The flags arrive as numbers from the scene data, and exactly 1 counts as set. Columns are
  // stepped from a, so the right end is recognised only when b lies a whole number of columns from
  // a.
  const int n = columns_in(a, b);
  for (int i = 0; i < n; ++i) {
    const double c = a + i;
    tile(column_x(c), piece_at(p, c, a, b, le == 1, re == 1));
  }
}

// The end flags change only the art; the floor zone covers a..b whatever they say. Leaving early
// on a row that does not exist also avoids spending a random draw on a bush that could not be
// placed.
void platform_with_bush(Game& g, double a, double b, double r, double le, double re) {
  if (!row_at(g, r)) return;
  lay_tiles(a, b, le, re, platform_pieces, [&](double x, int piece) { add_tile(g, x, r, piece); });
  add_up_zone(g, a, b - a + 1, r);
  const int draws = bush_draws(a, b);
  // The random call is made only when there is something to draw from; bush_column may still
  // answer that the run gets no bush.
  const int k = draws > 0 ? DataMovieClip::_rnd(draws) : 0;
  if (const auto c = bush_column(a, b, k)) add_bush(g, *c, r);
}

// A zone clip of `width` px on a row, appended to the scene list.
Ref<MovieClip> zone_clip(Game& g, std::string_view symbol, double x, double y) {
  // The slot shift is left to the caller, which sets the width and files the zone in its own list.
  Ref<MovieClip> zone = create(g, symbol, "world_zone", x, y);
  if (zone) add_to_scene(g, zone);
  return zone;
}

}  // namespace

// Moves the clip from scene coordinates to its place in the slot and under the current camera. It
// adds to the position, so a second call on the same clip would shift it twice. With world_pos at
// 120, a tile made on the ground line at 475 ends at 595.
void direct_sp(Game& g) {
  if (!g.sprite_var) return;
  g.sprite_var->set_x(g.sprite_var->x() + slot_offset(g.direct_move));
  g.sprite_var->set_y(g.sprite_var->y() + g.world_pos);
}

void direct2_sp(Game& g) {
  if (!g.sprite2_var) return;
  g.sprite2_var->set_x(g.sprite2_var->x() + slot_offset(g.direct_move));
  g.sprite2_var->set_y(g.sprite2_var->y() + g.world_pos);
}

// --- Single tiles --------------------------------------------------------------------------

void add_tile_down(Game& g, double x, int piece) {
  finish_tile(g, create(g, theme_asset(ThemeAsset::ground_tile, g.game_type_level), "world_zone", x, g.level0_y),
              piece, &ground_pieces);
}

void add_tile_down_magic(Game& g, double x, int piece) {
  Ref<MovieClip> tile = create(g, "tile_down_magic_vaz", "world_zone", x, g.level0_y);
  // Without um_see the tile is still built, only fainter; whether it carries the squad is decided
  // by the floor zone and not by the tile.
  if (!g.um_see) set_alpha(tile, faint_magic_alpha);
  finish_tile(g, tile, piece, nullptr);
}

void add_tile_down2(Game& g, double x, int piece) {
  static constexpr Pieces second_style{1, 2, 3};
  finish_tile(g, create(g, "tile_down2_vaz", "world_zone", x, g.level0_y), piece, &second_style);
}

void add_tile(Game& g, double x, double r, int piece) {
  const auto y = row_at(g, r);
  if (!y) return;
  finish_tile(g, create(g, theme_asset(ThemeAsset::platform_tile, g.game_type_level), "world_zone", x, *y), piece,
              &platform_pieces);
}

void add_tile_magic(Game& g, double x, double r, int piece) {
  const auto y = row_at(g, r);
  if (!y) return;
  Ref<MovieClip> tile = create(g, "tile_magic_vaz", "world_zone", x, *y);
  if (!g.um_see) set_alpha(tile, faint_magic_alpha);
  finish_tile(g, tile, piece, nullptr);
}

void add_tile_stone(Game& g, double x, double r) {
  const auto y = row_at(g, r);
  if (!y) return;
  Ref<MovieClip> tile = create(g, "tile_stone_vaz", "world_zone", x, *y);
  if (!tile) return;
  // Fading is tied to um_see_empty, the same flag that makes add_stone_tiles leave out the floor
  // zone.
  if (g.um_see_empty) tile->set_alpha(faded_stone_alpha);
  add_to_scene(g, tile);
  direct_sp(g);
}

void add_tile_bridge(Game& g, double x, double r, int piece) {
  const auto y = row_at(g, r);
  if (!y) return;
  finish_tile(g, create(g, theme_asset(ThemeAsset::bridge_tile, g.game_type_level), "world_zone", x, *y), piece,
              nullptr);
}

void add_tile_dead(Game& g, double x, double frame) {
  Ref<MovieClip> water = create(g, theme_asset(ThemeAsset::water, g.game_type_level), "preworld_zone", x, g.level0_y);
  if (!water) return;
  water->goto_and_stop(to_int(frame));
  add_to_scene(g, water);
  direct_sp(g);
}

// --- Ground rows ---------------------------------------------------------------------------

void load_down_full(Game& g, double dx) {
  // Scenes lie 17 columns apart, so column 17 here is column 0 of the next scene and full rows
  // meet without a gap. No floor zone is added, because the ground line itself catches the squad.
  // dx moves the whole row sideways in pixels.
  for (int c = 0; c <= 17; ++c) add_tile_down(g, column_x(c) + dx, ground_pieces.middle);
}

void load_down_full2(Game& g, double dx) {
  for (int c = 0; c <= 17; ++c) add_tile_down_magic(g, column_x(c) + dx, ground_pieces.middle);
}

void load_down2_full(Game& g) {
  for (int c = 0; c <= 17; ++c) add_tile_down2(g, column_x(c), platform_pieces.middle);
  add_up_zone(g, 0, 17, 1);
}

void load_down_except(Game& g, double a, double b, double le, double re) {
  lay_tiles(a, b, le, re, ground_pieces, [&](double x, int piece) { add_tile_down(g, x, piece); });
}

void load_down_except2(Game& g, double a, double b, double le, double re) {
  lay_tiles(a, b, le, re, ground_pieces, [&](double x, int piece) { add_tile_down_magic(g, x, piece); });
}

void load_down2_except(Game& g, double a, double b, double le, double re) {
  lay_tiles(a, b, le, re, platform_pieces, [&](double x, int piece) { add_tile_down2(g, x, piece); });
  // This ground style is walked on one row up: its tiles sit on the ground line, but the floor
  // zone goes on row 1, so unlike plain ground it needs a zone.
  if (columns_in(a, b) > 0) add_up_zone(g, a, b - a + 1, 1);
}

// --- Platforms -----------------------------------------------------------------------------

void add_platform(Game& g, double a, double b, double r) { platform_with_bush(g, a, b, r, 1, 1); }

void add_platform2(Game& g, double a, double b, double r, double le, double re) {
  platform_with_bush(g, a, b, r, le, re);
}

void add_platform3(Game& g, double a, double b, double r) {
  if (!row_at(g, r)) return;
  lay_tiles(a, b, 1, 1, platform_pieces, [&](double x, int piece) { add_tile_magic(g, x, r, piece); });
  // Without um_see the magic platform is only a faint picture, with no floor to land on.
  if (g.um_see) add_up_zone(g, a, b - a + 1, r);
}

void add_stone_tiles(Game& g, double a, double b, double r) {
  if (!row_at(g, r)) return;
  const int n = columns_in(a, b);
  for (int i = 0; i < n; ++i) add_tile_stone(g, column_x(a + i), r);
  // The reverse of the magic platform: here having the skill flag takes the floor away.
  if (!g.um_see_empty) add_up_zone(g, a, b - a + 1, r);
}

void add_bridge(Game& g, double a, double b, double r) {
  if (!row_at(g, r)) return;
  lay_tiles(a, b, 1, 1, bridge_pieces, [&](double x, int piece) { add_tile_bridge(g, x, r, piece); });
  add_up_zone(g, a, b - a + 1, r);
}

void add_bush(Game& g, double c, double r) {
  const auto y = row_at(g, r);
  if (!y) return;
  Ref<MovieClip> bush = create(g, theme_asset(ThemeAsset::bush, g.game_type_level), "tree_zone", column_x(c), *y);
  if (!bush) return;
  bush->clip("arr_bush")->goto_and_stop(random_frame(bush_frames));
  add_to_scene(g, bush);
  direct_sp(g);
}

// --- Zones ---------------------------------------------------------------------------------

void add_up_zone(Game& g, double a, double w, double r) {
  const auto y = row_at(g, r);
  // Written as !(w > 0) so that a NaN width is refused along with zero and negative ones. Columns
  // 3..5 arrive as a = 3, w = 3.
  if (!y || !(w > 0)) return;
  Ref<MovieClip> zone = zone_clip(g, "up_area_vaz", column_x(a), *y);
  if (!zone) return;
  zone->set_width(column_width * w);
  g.arr_up_skin.push_back(zone);
  direct_sp(g);
}

// A floor zone that starts at the parked height and not on a row. It joins arr_up_skin like any
// other floor and is returned so the caller can keep hold of it. A w of 0 or less leaves the
// symbol's own width.
Ref<MovieClip> add_up2_zone(Game& g, double a, double w) {
  Ref<MovieClip> deck = zone_clip(g, "up_area_vaz", column_x(a), parked_deck_y);
  if (!deck) return deck;
  if (w > 0) deck->set_width(column_width * w);
  g.arr_up_skin.push_back(deck);
  direct_sp(g);
  return deck;
}

void add_back_zone(Game& g, double c, double r) {
  const auto y = row_at(g, r);
  if (!y) return;
  Ref<MovieClip> zone = zone_clip(g, "up_back_vaz", column_x(c), *y);
  if (!zone) return;
  record::push(static_cast<TurnBackZones&>(g), zone, g.sprite2_var);
  direct_sp(g);
}

void add_boss_zone(Game& g, double c, double r) {
  const auto y = row_at(g, r);
  if (!y) return;
  // The field keeps one zone: a later call replaces the reference, while the earlier clip stays in
  // the scene list.
  g.boss_zone_cl = zone_clip(g, "up_back2_vaz", column_x(c), *y);
  direct_sp(g);
}

void add_dead_zone(Game& g, double a, double b) {
  if (columns_in(a, b) == 0) return;
  add_tile_dead(g, column_x(a), b);
  Ref<MovieClip> zone = zone_clip(g, "up_area_vaz", column_x(a) + dead_zone_inset, g.level0_y);
  if (!zone) return;
  // For columns 3..5 the zone starts 15 px inside column 3 and is three columns less 30 px wide,
  // so touching the outer edge of the water does not count.
  zone->set_width(column_width * (b - a + 1) - 2 * dead_zone_inset);
  // The clip uses the same symbol as a floor zone; being in arr_dead_skin and not in arr_up_skin
  // is what sets it apart.
  g.arr_dead_skin.push_back(zone);
  direct_sp(g);
}

void add_empty_tile(Game& g, double c, double r) {
  const auto y = row_at(g, r);
  if (!y) return;
  // The vanishing tile is the first theme's platform tile whatever the theme.
  Ref<MovieClip> tile = create(g, theme_asset(ThemeAsset::platform_tile, 1), "world_zone", column_x(c), *y);
  if (!tile) return;
  tile->goto_and_stop(1);
  // Frame 1 is the middle piece of a platform, so the tile gets both random decorations.
  decorate(tile, platform_pieces.middle, platform_pieces);
  if (g.um_see_empty) tile->set_alpha(faded_tile_alpha);
  add_to_scene(g, tile);
  // Filed as a vanishing tile with a starting value of 1.0; no floor zone is made for it here.
  record::push(static_cast<VanishingTiles&>(g), tile, 1.0);
  direct_sp(g);
}

}  // namespace mw::content
