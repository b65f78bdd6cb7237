// spritemap*.json: the sprites of one atlas image, {"ATLAS":{"SPRITES":[{"SPRITE":{...}}]},
// "meta":{"image":..., "size":{"w":..,"h":..}}}.
#include "platform/pack/asset_pack_parse.h"

namespace mw::pack_parse {
namespace {

using pack_json::Json;
using pack_json::Where;

// Also keeps the sums below small: position plus span is at most 65536, far from overflowing an
// int.
constexpr int max_atlas_side = 1 << 15;

}  // namespace

// Reads the atlas size first, because each sprite is checked against it. The first bad sprite
// fails the whole file, so a returned Spritemap is complete. An absent SPRITES member gives an
// empty list, but ATLAS itself is required.
Spritemap parse_spritemap(const std::string& file, std::string_view bytes, int atlas) {
  Json doc = pack_json::parse(file, bytes);
  Where w{file, {}, {}};
  pack_json::as_object(w, doc, "document");
  const Json& meta = pack_json::as_object(w, pack_json::need(w, doc, {"meta"}), "meta");
  const Json& size = pack_json::as_object(w, pack_json::need(w, meta, {"size"}), "size");
  int width = pack_json::need_int(w, size, {"w"}, 1, max_atlas_side);
  int height = pack_json::need_int(w, size, {"h"}, 1, max_atlas_side);

  Spritemap out;
  out.image = pack_json::need_text(w, meta, {"image"});
  const Json& atlas_json = pack_json::as_object(w, pack_json::need(w, doc, {"ATLAS"}), "ATLAS");
  for (const Json& entry : pack_json::opt_array(w, atlas_json, {"SPRITES"})) {
    const Json& sprite = pack_json::as_object(w, pack_json::need(w, pack_json::as_object(w, entry, "sprite entry"), {"SPRITE"}), "SPRITE");
    SpriteDef s;
    s.name = pack_json::need_text(w, sprite, {"name"});
    // The name is read before the other members because their error messages identify the sprite
    // by it.
    if (s.name.empty()) w.fail("a sprite without a name");
    Where sw{file, {}, "sprite '" + s.name + "'"};
    s.atlas = atlas;
    s.x = pack_json::need_int(sw, sprite, {"x"}, 0, max_atlas_side);
    s.y = pack_json::need_int(sw, sprite, {"y"}, 0, max_atlas_side);
    s.w = pack_json::need_int(sw, sprite, {"w"}, 0, max_atlas_side);
    s.h = pack_json::need_int(sw, sprite, {"h"}, 0, max_atlas_side);
    s.rotated = pack_json::opt_bool(sw, sprite, {"rotated"}, false);
    // A rotated sprite occupies h x w pixels of the atlas.
    int span_x = s.rotated ? s.h : s.w;
    int span_y = s.rotated ? s.w : s.h;
    // A sprite may end exactly on the edge: x 90 with span 10 fits a width of 100. With w 30, h 10
    // and x 85, it fits that width when rotated (95) but not upright (115). The stored w and h
    // stay as read, not swapped.
    if (s.x + span_x > width || s.y + span_y > height)
      sw.fail("sprite at " + std::to_string(s.x) + "," + std::to_string(s.y) + " size " + std::to_string(span_x) +
              "x" + std::to_string(span_y) + " lies outside its " + std::to_string(width) + "x" +
              std::to_string(height) + " atlas");
    out.sprites.push_back(std::move(s));
  }
  return out;
}

}  // namespace mw::pack_parse
