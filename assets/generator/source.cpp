#include "assets/generator/source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/pack/asset_pack_loader.h"
#include "platform/pack/pack_json.h"

namespace mw::assetgen {
namespace {

namespace fs = std::filesystem;
using pack_json::Json;
using pack_json::Where;

constexpr int max_frames = 100000;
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

// "#RRGGBB" (opaque) or "#RRGGBBAA" -> 0xRRGGBBAA.
std::uint32_t parse_color(const Where& w, const std::string& s) {
  bool hex = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#' || !hex) w.fail("colour must be #RRGGBB or #RRGGBBAA");
  auto v = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  return s.size() == 7 ? (v << 8) | 0xFF : v;
}

std::vector<double> numbers(const Where& w, const Json& v, std::string_view what, std::size_t count) {
  pack_json::as_array(w, v, what);
  if (v.size() != count) w.fail("'" + std::string(what) + "' needs " + std::to_string(count) + " numbers");
  std::vector<double> out;
  for (const Json& n : v) out.push_back(pack_json::as_number(w, n, what, -max_coordinate, max_coordinate));
  return out;
}

Shape parse_shape(const Where& w, const Json& v) {
  only_keys(w, v, {"rect", "round", "ellipse", "circle", "text", "box", "radius", "fill", "line", "line_width", "size", "align"});
  Shape s;
  auto box = [&](std::string_view key) {
    std::vector<double> b = numbers(w, pack_json::need(w, v, {key}), key, 4);
    s.x = b[0], s.y = b[1], s.w = b[2], s.h = b[3];
  };
  if (v.contains("rect")) {
    box("rect");
  } else if (v.contains("round")) {
    s.kind = Shape::Kind::round;
    box("round");
    s.radius = pack_json::opt_number(w, v, {"radius"}, 8, 0, max_coordinate);
  } else if (v.contains("ellipse")) {
    s.kind = Shape::Kind::ellipse;
    box("ellipse");
  } else if (v.contains("circle")) {
    s.kind = Shape::Kind::ellipse;
    std::vector<double> c = numbers(w, v.at("circle"), "circle", 3);
    s.x = c[0] - c[2], s.y = c[1] - c[2], s.w = s.h = 2 * c[2];
  } else if (v.contains("text")) {
    s.kind = Shape::Kind::text;
    s.text = pack_json::as_text(w, v.at("text"), "text");
    box("box");
    s.size = pack_json::opt_int(w, v, {"size"}, s.size, 4, 500);
    std::string align = pack_json::opt_text(w, v, {"align"}, "center");
    if (align == "left") s.align = TextAlign::left;
    else if (align == "right") s.align = TextAlign::right;
    else if (align != "center") w.fail("align must be left, center or right");
  } else {
    w.fail("a shape needs one of rect, round, ellipse, circle, text");
  }
  if (s.w < 0 || s.h < 0) w.fail("a shape's box has a negative size");
  s.fill = parse_color(w, pack_json::opt_text(w, v, {"fill"}, s.kind == Shape::Kind::text ? "#000000" : "#00000000"));
  s.line = parse_color(w, pack_json::opt_text(w, v, {"line"}, "#00000000"));
  s.line_width = pack_json::opt_number(w, v, {"line_width"}, s.line != 0 ? 2 : 0, 0, 1000);
  return s;
}

SpriteSource parse_sprite(const Where& file_where, const Json& v) {
  SpriteSource s;
  s.name = nonempty_text(file_where, v, "name");
  Where w = file_where.at("sprite '" + s.name + "'");
  only_keys(w, v, {"name", "w", "h", "shapes"});
  s.width = pack_json::need_int(w, v, {"w"}, 1, max_sprite_side);
  s.height = pack_json::need_int(w, v, {"h"}, 1, max_sprite_side);
  const Json& shapes = pack_json::opt_array(w, v, {"shapes"});
  for (std::size_t i = 0; i < shapes.size(); ++i) s.shapes.push_back(parse_shape(w.at("shape " + std::to_string(i + 1)), shapes[i]));
  return s;
}

Element::Loop parse_loop(const Where& w, const std::string& s) {
  if (s == "loop") return Element::Loop::loop;
  if (s == "play_once") return Element::Loop::play_once;
  if (s == "single_frame") return Element::Loop::single_frame;
  w.fail("loop must be loop, play_once or single_frame");
}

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
  if (!symbol && !p.instance_name.empty()) w.fail("sprites have no instance name");
  auto num = [&](std::string_view key, double fallback) {
    return pack_json::opt_number(w, v, {key}, fallback, -max_coordinate, max_coordinate);
  };
  p.x = num("x", 0);
  p.y = num("y", 0);
  double scale = num("scale", 1);
  p.scale_x = num("scale_x", scale);
  p.scale_y = num("scale_y", scale);
  p.rotation = num("rotation", 0);
  p.alpha = pack_json::opt_number(w, v, {"alpha"}, 1, 0, 1);
  p.graphic = pack_json::opt_bool(w, v, {"graphic"}, false);
  p.first_frame = pack_json::opt_int(w, v, {"first_frame"}, 1, 1, max_frames);
  p.loop = parse_loop(w, pack_json::opt_text(w, v, {"loop"}, "loop"));
  if (!p.graphic && (v.contains("first_frame") || v.contains("loop"))) w.fail("first_frame and loop are for graphic symbols");
  return p;
}

KeySource parse_key(const Where& w, const Json& v) {
  only_keys(w, v, {"frame", "duration", "symbol", "sprite", "name", "x", "y", "scale", "scale_x", "scale_y", "rotation",
                   "alpha", "graphic", "first_frame", "loop", "label", "tween"});
  KeySource k;
  const Json& frame = pack_json::need(w, v, {"frame"});
  if (frame.is_string()) k.at_label = nonempty_text(w, v, "frame");
  else k.frame = pack_json::as_int(w, frame, "frame", 1, max_frames);
  k.duration = pack_json::opt_int(w, v, {"duration"}, 0, 1, max_frames);
  k.place = parse_placement(w, v);
  k.label = pack_json::opt_text(w, v, {"label"}, "");
  if (!k.label.empty() && k.frame == 0) w.fail("a key that sets a label needs a frame number");
  k.tween = pack_json::opt_bool(w, v, {"tween"}, false);
  if (k.tween && !k.place) w.fail("an empty key cannot tween");
  return k;
}

LayerSource parse_layer(const Where& w, const Json& v, std::initializer_list<std::string_view> allowed, std::string_view name_key) {
  only_keys(w, v, allowed);
  LayerSource l;
  l.name = nonempty_text(w, v, name_key);
  Where lw = w.at("layer '" + l.name + "'");
  const Json& keys = pack_json::opt_array(lw, v, {"keys"});
  for (std::size_t i = 0; i < keys.size(); ++i) l.keys.push_back(parse_key(lw.at("key " + std::to_string(i + 1)), keys[i]));
  return l;
}

SymbolSource parse_symbol(const Where& file_where, const Json& v) {
  SymbolSource s;
  s.name = nonempty_text(file_where, v, "name");
  s.file = file_where.file;
  Where w{file_where.file, s.name, {}};
  only_keys(w, v, {"name", "class", "frames", "layers", "actions", "texts", "hit_box"});
  s.frames = pack_json::opt_int(w, v, {"frames"}, 0, 1, max_frames);
  for (const Json& l : pack_json::opt_array(w, v, {"layers"})) s.layers.push_back(parse_layer(w, l, {"name", "keys"}, "name"));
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

struct Addition {
  std::string symbol;
  LayerSource layer;
  Where where;
};

template <class T>
void add_unique(std::vector<T>& list, T item, const Where& w, const char* what) {
  if (std::any_of(list.begin(), list.end(), [&](const T& o) { return o.name == item.name; }))
    w.fail(std::string(what) + " '" + item.name + "' is defined twice");
  list.push_back(std::move(item));
}

void read_file(const Where& w, const Json& doc, Sources& out, std::vector<Addition>& additions) {
  only_keys(w, doc, {"stage", "symbols", "sprites", "sounds", "layers"});
  if (doc.contains("stage")) {
    if (!out.stage.empty()) w.fail("the stage is set in two files");
    out.stage = pack_json::as_object(w, doc.at("stage"), "stage");
  }
  for (const Json& v : pack_json::opt_array(w, doc, {"symbols"})) add_unique(out.symbols, parse_symbol(w, v), w, "symbol");
  for (const Json& v : pack_json::opt_array(w, doc, {"sprites"})) add_unique(out.sprites, parse_sprite(w, v), w, "sprite");
  for (const Json& v : pack_json::opt_array(w, doc, {"sounds"})) add_unique(out.sounds, parse_sound(w, v), w, "sound");
  for (const Json& v : pack_json::opt_array(w, doc, {"layers"})) {
    std::string symbol = nonempty_text(w, v, "symbol");
    Where aw{w.file, symbol, {}};
    additions.push_back({symbol, parse_layer(aw, v, {"symbol", "layer", "keys"}, "layer"), aw});
  }
}

// A layer added to a symbol of another file joins the layer of that name, or goes on top.
void apply(const Addition& a, Sources& out) {
  auto s = std::find_if(out.symbols.begin(), out.symbols.end(), [&](const SymbolSource& o) { return o.name == a.symbol; });
  if (s == out.symbols.end()) a.where.fail("adds a layer to a symbol that no source defines");
  auto l = std::find_if(s->layers.begin(), s->layers.end(), [&](const LayerSource& o) { return o.name == a.layer.name; });
  if (l == s->layers.end()) s->layers.push_back(a.layer);
  else l->keys.insert(l->keys.end(), a.layer.keys.begin(), a.layer.keys.end());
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
  std::sort(files.begin(), files.end());
  if (files.empty()) throw AssetPackError(dir + ": no source files");

  Sources out;
  std::vector<Addition> additions;
  for (const fs::path& f : files) {
    std::string name = f.filename().string();
    read_file(Where{name, {}, {}}, pack_json::parse(name, read_text(f)), out, additions);
  }
  for (const Addition& a : additions) apply(a, out);
  return out;
}

}  // namespace mw::assetgen
