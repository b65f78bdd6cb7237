/*
 * Reads the source files of a directory into one Sources value and checks them on the way. A first
 * pass parses each document and gathers palettes and tables into Shared; a second reads everything
 * else, so a file may use what a later file defines. Layers meant for symbols of other files wait
 * in a list until all symbols are known, and optional keys are settled last, against the full set
 * of names. Where values are passed down the calls so that a failure can name its place.
 */
#include "assets/generator/source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>

#include "platform/pack/asset_pack_loader.h"
#include "platform/pack/pack_json.h"

namespace mw::assetgen {
namespace {

namespace fs = std::filesystem;
using pack_json::Json;
using pack_json::Where;

constexpr int max_frames = 100000;
// The same as atlas_side in atlas.h, the largest side that pack_atlases accepts.
constexpr int max_sprite_side = 2048;
constexpr double max_coordinate = 1e6;

// Unknown members are refused, so that a misspelt one does not silently do nothing.
void only_keys(const Where& w, const Json& obj, std::initializer_list<std::string_view> allowed) {
  pack_json::as_object(w, obj, "entry");
  for (const auto& [key, value] : obj.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) w.fail("unknown member '" + key + "'");
}

std::string nonempty_text(const Where& w, const Json& obj, std::string_view key) {
  std::string s = pack_json::as_text(w, pack_json::need(w, obj, {key}), key);
  if (s.empty()) w.fail("'" + std::string(key) + "' must not be empty");
  return s;
}

// Each row has as many cells as there are columns. parse_table checks this, and fill_in relies on
// it when it indexes a row by column position.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// What every file may use of every other: palette groups and tables.
struct Shared {
  std::map<std::string, PaletteGroup> palettes;
  std::map<std::string, Table> tables;
};

// parse_sprites has checked the member names already. With a null palette, a shape that names a
// role is refused by parse_color.
SpriteSource parse_sprite(const Where& w, const Json& v, std::string name, const Palette* palette) {
  SpriteSource s;
  s.name = std::move(name);
  s.width = pack_json::need_int(w, v, {"w"}, 1, max_sprite_side);
  s.height = pack_json::need_int(w, v, {"h"}, 1, max_sprite_side);
  const Json& shapes = pack_json::opt_array(w, v, {"shapes"});
  // Shapes keep their source order because draw_sprite paints each one over those before it.
  // Messages count them from 1.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    s.shapes.push_back(parse_shape(w.at("shape " + std::to_string(i + 1)), shapes[i], palette));
  return s;
}

// A sprite drawn in a palette group is painted once per palette of the group, as
// "<name>_<palette>".
std::vector<SpriteSource> parse_sprites(const Where& file_where, const Json& v, const Shared& shared) {
  std::string name = nonempty_text(file_where, v, "name");
  Where w = file_where.at("sprite '" + name + "'");
  only_keys(w, v, {"name", "w", "h", "shapes", "palette"});
  if (!v.contains("palette")) return {parse_sprite(w, v, name, nullptr)};
  std::string group = nonempty_text(w, v, "palette");
  auto it = shared.palettes.find(group);
  if (it == shared.palettes.end()) w.fail("unknown palette group '" + group + "'");
  std::vector<SpriteSource> out;
  // The same JSON is parsed again for each palette, since a Shape holds resolved colours. Sprite
  // "cat" in a group with blue and red gives "cat_blue" and "cat_red", in the map's name order.
  for (const auto& [palette_name, palette] : it->second)
    out.push_back(parse_sprite(w.at("palette '" + palette_name + "'"), v, name + "_" + palette_name, &palette));
  return out;
}

Element::Loop parse_loop(const Where& w, const std::string& s) {
  if (s == "loop") return Element::Loop::loop;
  if (s == "play_once") return Element::Loop::play_once;
  if (s == "single_frame") return Element::Loop::single_frame;
  w.fail("loop must be loop, play_once or single_frame");
}

// Gives nullopt for a key that names neither a symbol nor a sprite, which makes it an empty
// keyframe. Members that describe a placed thing are refused on such a key, as they would have no
// effect.
std::optional<Placement> parse_placement(const Where& w, const Json& v) {
  bool symbol = v.contains("symbol");
  if (!symbol && !v.contains("sprite")) {
    for (const char* k : {"name", "x", "y", "scale", "scale_x", "scale_y", "rotation", "alpha", "graphic", "first_frame", "loop"})
      if (v.contains(k)) w.fail(std::string("'") + k + "' on a key that places nothing");
    return std::nullopt;
  }
  if (symbol && v.contains("sprite")) w.fail("a key places a symbol or a sprite, not both");
  Placement p;
  p.kind = symbol ? Element::Kind::symbol : Element::Kind::sprite;
  p.target = nonempty_text(w, v, symbol ? "symbol" : "sprite");
  p.instance_name = pack_json::opt_text(w, v, {"name"}, "");
  // element_json in pack_write.cpp writes no instance name for a sprite, so a name given here
  // would be lost.
  if (!symbol && !p.instance_name.empty()) w.fail("sprites have no instance name");
  auto num = [&](std::string_view key, double fallback) {
    return pack_json::opt_number(w, v, {key}, fallback, -max_coordinate, max_coordinate);
  };
  p.x = num("x", 0);
  p.y = num("y", 0);
  // This sets both axes, and scale_x or scale_y overrides one of them: scale 2 with scale_y 3
  // gives 2 across and 3 down.
  double scale = num("scale", 1);
  p.scale_x = num("scale_x", scale);
  p.scale_y = num("scale_y", scale);
  p.rotation = num("rotation", 0);
  p.alpha = pack_json::opt_number(w, v, {"alpha"}, 1, 0, 1);
  p.graphic = pack_json::opt_bool(w, v, {"graphic"}, false);
  p.first_frame = pack_json::opt_int(w, v, {"first_frame"}, 1, 1, max_frames);
  p.loop = parse_loop(w, pack_json::opt_text(w, v, {"loop"}, "loop"));
  // The test looks at the JSON because the parsed fields hold defaults and cannot tell whether a
  // member was written.
  if (!p.graphic && (v.contains("first_frame") || v.contains("loop"))) w.fail("first_frame and loop are for graphic symbols");
  return p;
}

// Reads one key as written, without repeating it for table rows; parse_keys has checked the member
// names. Frame numbers start at 1, so the checks here and in parse_keys take frame 0 to mean that
// the key is placed at a label.
KeySource parse_key(const Where& w, const Json& v) {
  KeySource k;
  const Json& frame = pack_json::need(w, v, {"frame"});
  if (frame.is_string()) k.at_label = nonempty_text(w, v, "frame");
  else k.frame = pack_json::as_int(w, frame, "frame", 1, max_frames);
  // The fallback 0 lies below the allowed range, so it can stand for a duration that was not
  // given.
  k.duration = pack_json::opt_int(w, v, {"duration"}, 0, 1, max_frames);
  k.place = parse_placement(w, v);
  k.label = pack_json::opt_text(w, v, {"label"}, "");
  // Labels thus come from numbered keys alone, and the place of one label cannot depend on
  // another.
  if (!k.label.empty() && k.frame == 0) w.fail("a key that sets a label needs a frame number");
  k.tween = pack_json::opt_bool(w, v, {"tween"}, false);
  if (k.tween && !k.place) w.fail("an empty key cannot tween");
  k.optional = pack_json::opt_bool(w, v, {"optional"}, false);
  // drop_undefined_optional may take the placement away, which would leave a tween with nothing to
  // move.
  if (k.optional && (!k.place || k.tween)) w.fail("an optional key places something and does not tween");
  return k;
}

// "{column}" in `pattern` -> the row's value; nullopt when a value used is empty.
std::optional<std::string> fill_in(const Where& w, const std::string& pattern, const Table& table,
                                   const std::vector<std::string>& row) {
  std::string out;
  // The loop runs by index because a placeholder moves i on to its closing brace. With "7" in
  // column id, "cat_{id}" becomes "cat_7".
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      out += pattern[i];
      continue;
    }
    // The first '}' ends the column name, so braces do not nest. A '}' outside a placeholder is
    // copied as plain text.
    std::size_t close = pattern.find('}', i);
    if (close == std::string::npos) w.fail("'" + pattern + "' has a '{' without '}'");
    std::string column = pattern.substr(i + 1, close - i - 1);
    auto at = std::find(table.columns.begin(), table.columns.end(), column);
    if (at == table.columns.end()) w.fail("the table has no column '" + column + "'");
    const std::string& value = row[static_cast<std::size_t>(at - table.columns.begin())];
    // One empty value gives up the whole name, so a partly filled name is not returned.
    if (value.empty()) return std::nullopt;
    out += value;
    i = close;
  }
  return out;
}

// A key with "each" stands for one key per row of a table, on consecutive spans of `duration`
// frames (default 1) from its frame; "{column}" in its symbol or sprite name takes the row's
// value, and a row whose value is empty gets an empty keyframe.
std::vector<KeySource> parse_keys(const Where& w, const Json& v, const Shared& shared) {
  // Checked here for plain and repeated keys alike, because parse_key does not look for unknown
  // members.
  only_keys(w, v, {"frame", "duration", "symbol", "sprite", "name", "x", "y", "scale", "scale_x", "scale_y", "rotation",
                   "alpha", "graphic", "first_frame", "loop", "label", "tween", "each", "optional"});
  if (!v.contains("each")) return {parse_key(w, v)};
  std::string name = nonempty_text(w, v, "each");
  auto it = shared.tables.find(name);
  if (it == shared.tables.end()) w.fail("unknown table '" + name + "'");
  // Ensures that pattern.place holds a value, which the loop below dereferences.
  if (!v.contains("symbol") && !v.contains("sprite")) w.fail("a key for each row places a symbol or a sprite");
  if (v.contains("tween") || v.contains("label")) w.fail("a key for each row takes no tween or label");
  const std::string target = v.contains("symbol") ? "symbol" : "sprite";
  // Parsed once, with the placeholders still in the target. Each row copies it and changes the
  // frame, the duration and the target; position, scale and the other settings are shared by all
  // rows.
  KeySource pattern = parse_key(w, v);
  if (pattern.frame == 0) w.fail("a key for each row needs a frame number");
  int span = pattern.duration > 0 ? pattern.duration : 1;
  std::vector<KeySource> out;
  const Table& table = it->second;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    Where rw = w.at("row " + std::to_string(r + 1) + " of table '" + name + "'");
    KeySource k = pattern;
    // Frame 10 with a span of 5 puts the third row (r = 2) on 10 + 2 * 5 = 20. The sum is made in
    // long long because a long table with a large span could pass the range of int before the
    // limit is tested.
    long long frame = pattern.frame + static_cast<long long>(r) * span;
    if (frame > max_frames) rw.fail("the row's frame is past " + std::to_string(max_frames));
    k.frame = static_cast<int>(frame);
    k.duration = span;
    std::optional<std::string> filled = fill_in(rw, pattern.place->target, table, table.rows[r]);
    if (filled) {
      k.place->target = *filled;
    } else {
      // The row keeps its place as an empty key, so the rows after it do not move up. With nothing
      // placed there is no name left to look up, hence the cleared flag.
      k.place.reset();
      k.optional = false;
    }
    out.push_back(std::move(k));
  }
  return out;
}

// Serves two forms of layer: a symbol's own, named by "name", and one added from the top level of
// a file, named by "layer" and carrying "symbol" as well. The caller passes the member list and
// the name key that fit its form.
LayerSource parse_layer(const Where& w, const Json& v, std::initializer_list<std::string_view> allowed, std::string_view name_key,
                        const Shared& shared) {
  only_keys(w, v, allowed);
  LayerSource l;
  l.name = nonempty_text(w, v, name_key);
  Where lw = w.at("layer '" + l.name + "'");
  const Json& keys = pack_json::opt_array(lw, v, {"keys"});
  // One entry can yield several keys, or none when its table has no rows, so the results are
  // appended to a single list in source order.
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (KeySource& k : parse_keys(lw.at("key " + std::to_string(i + 1)), keys[i], shared)) l.keys.push_back(std::move(k));
  return l;
}

SymbolSource parse_symbol(const Where& file_where, const Json& v, const Shared& shared) {
  SymbolSource s;
  s.name = nonempty_text(file_where, v, "name");
  s.file = file_where.file;
  Where w{file_where.file, s.name, {}};
  only_keys(w, v, {"name", "class", "frames", "layers", "actions", "texts", "hit_box"});
  s.frames = pack_json::opt_int(w, v, {"frames"}, 0, 1, max_frames);
  for (const Json& l : pack_json::opt_array(w, v, {"layers"})) s.layers.push_back(parse_layer(w, l, {"name", "keys"}, "name", shared));
  // These members are copied as they stand, with no check of their contents here.
  for (const char* k : {"class", "actions", "texts", "hit_box"})
    if (v.contains(k)) s.manifest[k] = v.at(k);
  return s;
}

Note parse_note(const Where& w, const Json& v) {
  only_keys(w, v, {"wave", "freq", "to_freq", "ms", "volume"});
  Note n;
  std::string wave = pack_json::opt_text(w, v, {"wave"}, "sine");
  static const std::pair<const char*, Note::Wave> waves[] = {{"sine", Note::Wave::sine}, {"square", Note::Wave::square},
                                                             {"triangle", Note::Wave::triangle}, {"saw", Note::Wave::saw},
                                                             {"noise", Note::Wave::noise}};
  auto it = std::find_if(std::begin(waves), std::end(waves), [&](const auto& p) { return wave == p.first; });
  if (it == std::end(waves)) w.fail("wave must be sine, square, triangle, saw or noise");
  n.wave = it->second;
  n.freq = pack_json::opt_number(w, v, {"freq"}, n.freq, 0, 20000);
  // Read after freq because it falls back to that value: a note with freq 440 alone gets 440 for
  // both.
  n.to_freq = pack_json::opt_number(w, v, {"to_freq"}, n.freq, 0, 20000);
  n.ms = pack_json::need_number(w, v, {"ms"}, 1, 600000);
  n.volume = pack_json::opt_number(w, v, {"volume"}, 1, 0, 1);
  return n;
}

SoundSource parse_sound(const Where& file_where, const Json& v) {
  SoundSource s;
  s.name = nonempty_text(file_where, v, "name");
  Where w = file_where.at("sound '" + s.name + "'");
  only_keys(w, v, {"name", "volume", "notes"});
  s.volume = pack_json::opt_number(w, v, {"volume"}, s.volume, 0, 1);
  for (const Json& n : pack_json::as_array(w, pack_json::need(w, v, {"notes"}), "notes")) s.notes.push_back(parse_note(w, n));
  if (s.notes.empty()) w.fail("a sound needs notes");
  return s;
}

// A layer whose symbol may be defined in a file that is read later. It carries its own Where so
// that apply can still name the file it came from when the symbol turns out to be missing.
struct Addition {
  std::string symbol;
  LayerSource layer;
  Where where;
};

// The lists are shared by all files, so a name must be unique across the whole directory. Palette
// variants count too: a sprite named "cat_red" clashes with palette "red" of sprite "cat".
template <class T>
void add_unique(std::vector<T>& list, T item, const Where& w, const char* what) {
  if (std::any_of(list.begin(), list.end(), [&](const T& o) { return o.name == item.name; }))
    w.fail(std::string(what) + " '" + item.name + "' is defined twice");
  list.push_back(std::move(item));
}

// Numbers become decimal text, so 7 and "7" give the same name, while a leading zero needs a text
// such as "07". Empty text is accepted, since it marks a row that places nothing.
std::string cell(const Where& w, const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  w.fail("a table cell is a text or a whole number");
}

// Columns are required but rows are not; a key repeated over a table without rows yields no keys.
Table parse_table(const Where& w, const Json& v) {
  only_keys(w, v, {"columns", "rows"});
  Table t;
  for (const Json& c : pack_json::as_array(w, pack_json::need(w, v, {"columns"}), "columns"))
    t.columns.push_back(pack_json::as_text(w, c, "column"));
  if (t.columns.empty()) w.fail("a table needs columns");
  const Json& rows = pack_json::as_array(w, pack_json::need(w, v, {"rows"}), "rows");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Where rw = w.at("row " + std::to_string(r + 1));
    if (pack_json::as_array(rw, rows[r], "row").size() != t.columns.size())
      rw.fail("a row needs " + std::to_string(t.columns.size()) + " cells");
    std::vector<std::string> row;
    for (const Json& c : rows[r]) row.push_back(cell(rw, c));
    t.rows.push_back(std::move(row));
  }
  return t;
}

PaletteGroup parse_palette_group(const Where& w, const Json& v) {
  PaletteGroup group;
  for (const auto& [name, roles] : pack_json::as_object(w, v, "palette group").items()) {
    Where pw = w.at("palette '" + name + "'");
    Palette& palette = group[name];
    for (const auto& [role, colour] : pack_json::as_object(pw, roles, "palette").items()) {
      // parse_color looks up a role when the text is not empty and does not start with '#', so a
      // role with such a name could not be reached.
      if (role.empty() || role[0] == '#') pw.fail("a role name must not be empty or start with '#'");
      // No palette is passed, so a role must hold a hex colour and cannot refer to another role.
      palette[role] = parse_color(pw, pack_json::as_text(pw, colour, role), nullptr);
    }
  }
  if (group.empty()) w.fail("a palette group needs palettes");
  return group;
}

// The first pass over a document. Shared outlives the single file, so a name that two files define
// fails here, when emplace finds it taken. Unknown top-level members are left for read_file to
// refuse.
void read_shared(const Where& w, const Json& doc, Shared& shared) {
  pack_json::as_object(w, doc, "file");
  if (doc.contains("palettes"))
    for (const auto& [name, v] : pack_json::as_object(w, doc.at("palettes"), "palettes").items())
      if (!shared.palettes.emplace(name, parse_palette_group(w.at("palette group '" + name + "'"), v)).second)
        w.fail("palette group '" + name + "' is defined twice");
  if (doc.contains("tables"))
    for (const auto& [name, v] : pack_json::as_object(w, doc.at("tables"), "tables").items())
      if (!shared.tables.emplace(name, parse_table(w.at("table '" + name + "'"), v)).second)
        w.fail("table '" + name + "' is defined twice");
}

void read_file(const Where& w, const Json& doc, const Shared& shared, Sources& out, std::vector<Addition>& additions) {
  // palettes and tables are listed because they are valid members, though read_shared has already
  // taken their contents.
  only_keys(w, doc, {"stage", "symbols", "sprites", "sounds", "layers", "palettes", "tables"});
  if (doc.contains("stage")) {
    if (!out.stage.empty()) w.fail("the stage is set in two files");
    out.stage = pack_json::as_object(w, doc.at("stage"), "stage");
  }
  for (const Json& v : pack_json::opt_array(w, doc, {"symbols"})) add_unique(out.symbols, parse_symbol(w, v, shared), w, "symbol");
  for (const Json& v : pack_json::opt_array(w, doc, {"sprites"}))
    for (SpriteSource& s : parse_sprites(w, v, shared)) add_unique(out.sprites, std::move(s), w, "sprite");
  for (const Json& v : pack_json::opt_array(w, doc, {"sounds"})) add_unique(out.sounds, parse_sound(w, v), w, "sound");
  for (const Json& v : pack_json::opt_array(w, doc, {"layers"})) {
    std::string symbol = nonempty_text(w, v, "symbol");
    Where aw{w.file, symbol, {}};
    additions.push_back({symbol, parse_layer(aw, v, {"symbol", "layer", "keys"}, "layer", shared), aw});
  }
}

// A layer added to a symbol of another file joins the layer of that name, or goes on top.
void apply(const Addition& a, Sources& out) {
  auto s = std::find_if(out.symbols.begin(), out.symbols.end(), [&](const SymbolSource& o) { return o.name == a.symbol; });
  if (s == out.symbols.end()) a.where.fail("adds a layer to a symbol that no source defines");
  // Layers run from bottom to top, so push_back puts a new one above the rest. When two files add
  // a layer of the same name to one symbol, the second finds the first's layer and its keys follow
  // on behind.
  auto l = std::find_if(s->layers.begin(), s->layers.end(), [&](const LayerSource& o) { return o.name == a.layer.name; });
  if (l == s->layers.end()) s->layers.push_back(a.layer);
  else l->keys.insert(l->keys.end(), a.layer.keys.begin(), a.layer.keys.end());
}

// An optional key whose symbol or sprite no source defines places nothing.
void drop_undefined_optional(Sources& out) {
  // Sprite names are those after palette expansion: "cat_red" is known, while plain "cat" drawn in
  // a group is not.
  std::set<std::string> symbols, sprites;
  for (const SymbolSource& s : out.symbols) symbols.insert(s.name);
  for (const SpriteSource& s : out.sprites) sprites.insert(s.name);
  for (SymbolSource& s : out.symbols)
    for (LayerSource& l : s.layers)
      for (KeySource& k : l.keys)
        if (k.optional && k.place) {
          const std::set<std::string>& known = k.place->kind == Element::Kind::symbol ? symbols : sprites;
          // The key stays in its layer with its frame and duration and becomes an empty one. Keys
          // that are not optional are left untouched, even when their target is undefined.
          if (!known.contains(k.place->target)) k.place.reset();
        }
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetPackError(path.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return std::move(s).str();
}

}  // namespace

Sources read_sources(const std::string& dir) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no specified order, and file order decides the order of symbols, added
  // layers and their keys. Sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  if (files.empty()) throw AssetPackError(dir + ": no source files");

  std::vector<std::pair<std::string, Json>> docs;
  Shared shared;
  for (const fs::path& f : files) {
    std::string name = f.filename().string();
    docs.emplace_back(name, pack_json::parse(name, read_text(f)));
    read_shared(Where{name, {}, {}}, docs.back().second, shared);
  }
  Sources out;
  std::vector<Addition> additions;
  // Starts after the loop above has seen all documents, since parse_sprites and parse_keys look up
  // palettes and tables at once and fail on an unknown name.
  for (const auto& [name, doc] : docs) read_file(Where{name, {}, {}}, doc, shared, out, additions);
  for (const Addition& a : additions) apply(a, out);
  // Runs after the additions because an added layer can hold optional keys too.
  drop_undefined_optional(out);
  return out;
}

}  // namespace mw::assetgen
