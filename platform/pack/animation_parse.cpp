// Animation.json: the texture-atlas export of symbols with timelines. Both key styles are read
// (long "SYMBOL_DICTIONARY" ... and short "SD" ...), member by member.
#include <algorithm>
#include <array>

#include "platform/pack/asset_pack_parse.h"

namespace mw::pack_parse {
namespace {

using pack_json::Json;
using pack_json::Key;
using pack_json::Where;

// Each pair gives the long spelling first, then the short one.
constexpr Key k_animation{"ANIMATION", "AN"};
constexpr Key k_dictionary{"SYMBOL_DICTIONARY", "SD"};
constexpr Key k_symbols{"Symbols", "S"};
constexpr Key k_symbol_name{"SYMBOL_name", "SN"};
constexpr Key k_timeline{"TIMELINE", "TL"};
constexpr Key k_layers{"LAYERS", "L"};
constexpr Key k_layer_name{"Layer_name", "LN"};
constexpr Key k_frames{"Frames", "FR"};
constexpr Key k_index{"index", "I"};
constexpr Key k_duration{"duration", "DU"};
constexpr Key k_frame_label{"name", "N"};
constexpr Key k_elements{"elements", "E"};
constexpr Key k_instance{"SYMBOL_Instance", "SI"};
constexpr Key k_instance_name{"Instance_Name", "IN"};
constexpr Key k_symbol_type{"symbolType", "ST"};
constexpr Key k_first_frame{"firstFrame", "FF"};
constexpr Key k_loop{"loop", "LP"};
constexpr Key k_matrix{"Matrix3D", "M3D"};
constexpr Key k_sprite{"ATLAS_SPRITE_instance", "ASI"};
// Spelled like k_frame_label, but read from an atlas sprite object instead of a frame.
constexpr Key k_sprite_name{"name", "N"};
constexpr Key k_color{"color", "C"};
constexpr Key k_alpha{"alphaMultiplier", "AM"};

// More elements than this on one keyframe of one layer is not a real export.
constexpr int max_elements_per_keyframe = 10000;
// Keyframes of one file layer once split into layers of one element each.
constexpr std::size_t max_split_keyframes = 1000000;
// Limit in both directions for all 16 entries, including those parse_matrix drops afterwards.
constexpr double max_matrix_value = 1e9;

// Matrix3D as an array of 16 numbers (row-major m00..m33) or an object of m00..m33.
Matrix parse_matrix(const Where& w, const Json& v) {
  // Starts as the identity, so entries left out of the object form keep their identity values.
  std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (v.is_array()) {
    if (v.size() != m.size()) w.fail("'Matrix3D' must have 16 numbers, got " + std::to_string(v.size()));
    for (std::size_t i = 0; i < m.size(); ++i)
      m[i] = pack_json::as_number(w, v[i], "Matrix3D", -max_matrix_value, max_matrix_value);
  } else {
    pack_json::as_object(w, v, "Matrix3D");
    for (std::size_t i = 0; i < m.size(); ++i) {
      // Row, then column: i = 13 gives "m31".
      std::string name = "m" + std::to_string(i / 4) + std::to_string(i % 4);
      m[i] = pack_json::opt_number(w, v, {name}, m[i], -max_matrix_value, max_matrix_value);
    }
  }
  // Only the 2D part is kept: m00, m01, m10, m11 and the translation m30, m31. A fourth row of 25,
  // 40, 0, 1 under an identity gives {1, 0, 0, 1, 25, 40}.
  return {m[0], m[1], m[4], m[5], m[12], m[13]};
}

// An element without a color object, or with one that has no alpha multiplier, is fully opaque.
double parse_alpha(const Where& w, const Json& element) {
  const Json* color = pack_json::find(w, element, k_color);
  if (!color) return 1;
  return pack_json::opt_number(w, pack_json::as_object(w, *color, "color"), k_alpha, 1, 0, 1);
}

// Nothing is returned after fail(), so this function relies on fail() not returning, as do
// parse_graphic and parse_element.
Element::Loop parse_loop(const Where& w, const std::string& v) {
  if (v == "LP" || v == "loop") return Element::Loop::loop;
  if (v == "PO" || v == "playonce") return Element::Loop::play_once;
  if (v == "SF" || v == "singleframe") return Element::Loop::single_frame;
  w.fail("unknown loop mode '" + v + "'");
}

// Buttons are read as movie clips: only the graphic type gives true.
bool parse_graphic(const Where& w, const std::string& v) {
  if (v == "G" || v == "graphic") return true;
  if (v == "MC" || v == "movieclip" || v == "B" || v == "button") return false;
  w.fail("unknown symbol type '" + v + "'");
}

Element parse_instance(const Where& w, const Json& si) {
  pack_json::as_object(w, si, "SYMBOL_Instance");
  Element e;
  e.kind = Element::Kind::symbol;
  e.symbol = pack_json::need_text(w, si, k_symbol_name);
  if (e.symbol.empty()) w.fail("symbol instance without a symbol name");
  e.instance_name = pack_json::opt_text(w, si, k_instance_name, "");
  e.graphic = parse_graphic(w, pack_json::opt_text(w, si, k_symbol_type, "movieclip"));
  // The file counts frames from 0 and Element from 1, so a missing value becomes 1 and the highest
  // accepted one becomes max_frames.
  e.first_frame = pack_json::opt_int(w, si, k_first_frame, 0, 0, max_frames - 1) + 1;
  e.loop = parse_loop(w, pack_json::opt_text(w, si, k_loop, "loop"));
  if (const Json* m = pack_json::find(w, si, k_matrix)) e.matrix = parse_matrix(w, *m);
  e.alpha = parse_alpha(w, si);
  return e;
}

// A sprite has no instance name, symbol type, first frame or loop mode to read, so those fields
// keep Element's defaults.
Element parse_sprite(const Where& w, const Json& asi) {
  pack_json::as_object(w, asi, "ATLAS_SPRITE_instance");
  Element e;
  e.kind = Element::Kind::sprite;
  e.symbol = pack_json::need_text(w, asi, k_sprite_name);
  if (e.symbol.empty()) w.fail("sprite instance without a sprite name");
  if (const Json* m = pack_json::find(w, asi, k_matrix)) e.matrix = parse_matrix(w, *m);
  e.alpha = parse_alpha(w, asi);
  return e;
}

Element parse_element(const Where& w, const Json& v) {
  pack_json::as_object(w, v, "element");
  // The instance key is tried first, so an element that has both keys is read as a symbol
  // instance.
  if (const Json* si = pack_json::find(w, v, k_instance)) return parse_instance(w, *si);
  if (const Json* asi = pack_json::find(w, v, k_sprite)) return parse_sprite(w, *asi);
  w.fail("element is neither a symbol instance nor an atlas sprite");
}

// A keyframe as the file has it: one span with any number of elements (bottom first).
struct FileKeyframe {
  // Counted from 1; the span covers start to start + duration - 1.
  int start = 1;
  int duration = 1;
  std::vector<Element> elements;
};

// A name with the 1-based first frame of the keyframe that carries it.
struct Label {
  int frame;
  std::string name;
};

// The keyframes of one file layer; labels are collected into `labels`.
std::vector<FileKeyframe> parse_layer_frames(const Where& w, const Json& layer, std::vector<Label>& labels) {
  std::vector<FileKeyframe> keys;
  int next_free = 1;  // first frame after the previous keyframe
  for (const Json& f : pack_json::opt_array(w, layer, k_frames)) {
    pack_json::as_object(w, f, "frame");
    int index = pack_json::need_int(w, f, k_index, 0, max_frames - 1);
    Where fw = w.at("frame index " + std::to_string(index));
    FileKeyframe k;
    k.start = index + 1;
    k.duration = pack_json::opt_int(fw, f, k_duration, 1, 1, max_frames);
    // Frame index 0 may last max_frames frames, the last possible index only one.
    if (k.duration > max_frames - index)
      fw.fail("keyframe ends after frame " + std::to_string(max_frames));
    // Keyframes must come in ascending order, but gaps are allowed. After index 0 with duration 5,
    // next_free is 6: index 4 (start 5) fails, index 5 follows directly and index 8 leaves frames
    // 6 to 8 empty.
    if (k.start < next_free)
      fw.fail("keyframe overlaps the keyframe before it (which ends at frame " + std::to_string(next_free - 1) + ")");
    next_free = k.start + k.duration;
    if (std::string label = pack_json::opt_text(fw, f, k_frame_label, ""); !label.empty())
      labels.push_back({k.start, std::move(label)});
    const Json& elements = pack_json::opt_array(fw, f, k_elements);
    // Checked before the loop, so an oversized list is refused before any of its elements is
    // built.
    if (elements.size() > static_cast<std::size_t>(max_elements_per_keyframe))
      fw.fail("more than " + std::to_string(max_elements_per_keyframe) + " elements on one keyframe");
    for (const Json& e : elements) k.elements.push_back(parse_element(fw, e));
    keys.push_back(std::move(k));
  }
  return keys;
}

// A file layer whose keyframes hold up to n elements becomes n layers (element i of every
// keyframe on layer i, bottom first), so that every span places at most one element.
void split_layer(const Where& w, const std::string& name, std::vector<FileKeyframe>& keys, std::vector<Layer>& out) {
  // Starting at 1 keeps a layer whose keyframes are all empty, or that has no keyframes, as one
  // output layer.
  std::size_t count = 1;
  for (const FileKeyframe& k : keys) count = std::max(count, k.elements.size());
  // Dividing the limit avoids a product that could overflow: with 4 elements, up to 1000000 / 4 =
  // 250000 keyframes pass. Layers with at most one element per keyframe are not limited here.
  if (count > 1 && keys.size() > max_split_keyframes / count)
    w.fail("too many keyframes and elements in one layer (" + std::to_string(keys.size()) + " keyframes of up to " +
           std::to_string(count) + " elements)");
  for (std::size_t i = 0; i < count; ++i) {
    Layer layer;
    // A layer "arm" with three elements gives "arm", "arm#2" and "arm#3", from the bottom up.
    layer.name = i == 0 ? name : name + "#" + std::to_string(i + 1);
    // Every output layer repeats all the spans, so the layers stay aligned in time even where a
    // keyframe has fewer elements.
    for (FileKeyframe& k : keys) {
      Keyframe kf;
      kf.start = k.start;
      kf.duration = k.duration;
      // Moves the element out of `keys`, which is why the list is taken by non-const reference;
      // each element is taken once. Keyframes with too few elements leave kf.element empty.
      if (i < k.elements.size()) kf.element = std::move(k.elements[i]);
      layer.keyframes.push_back(std::move(kf));
    }
    out.push_back(std::move(layer));
  }
}

// Matrix, alpha, loop mode and first frame are not compared, so an instance that only moves or
// fades between keyframes stays in its run.
bool same_instance(const Keyframe& a, const Keyframe& b) {
  return a.element && b.element && a.start + a.duration == b.start && a.element->kind == b.element->kind &&
         a.element->symbol == b.element->symbol && a.element->instance_name == b.element->instance_name;
}

// Run ids, unique within the symbol: consecutive keyframes without a gap that place the same
// symbol under the same instance name share one.
void assign_runs(Symbol& s) {
  // Not reset between layers, which is what makes the ids unique across the symbol.
  int next = 0;
  for (Layer& layer : s.layers)
    for (std::size_t i = 0; i < layer.keyframes.size(); ++i) {
      Keyframe& k = layer.keyframes[i];
      // An empty keyframe keeps the default run and uses up no id; it also ends the run before it,
      // since same_instance needs both elements.
      if (!k.element) continue;
      // Adjacent keyframes placing A, A, B, A under one instance name get runs 0, 0, 1, 2:
      // returning to A starts a new run.
      k.run = i > 0 && same_instance(layer.keyframes[i - 1], k) ? layer.keyframes[i - 1].run : next++;
    }
}

// Labels in frame order; of two labels with one name the first (earliest frame, then upper
// layer) is kept.
std::vector<std::pair<std::string, int>> order_labels(std::vector<Label> labels) {
  // The labels arrive in file order, upper layers first. A stable sort keeps that order within a
  // frame, so the duplicate check below lets the upper layer win. With "go" at frame 10 and again
  // at frame 3, frame 3 is kept.
  std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.frame < b.frame; });
  std::vector<std::pair<std::string, int>> out;
  for (Label& l : labels)
    if (std::none_of(out.begin(), out.end(), [&](const auto& o) { return o.first == l.name; }))
      out.emplace_back(std::move(l.name), l.frame);
  return out;
}

Symbol parse_symbol(const Where& w, std::string name, const Json& timeline) {
  pack_json::as_object(w, timeline, "TIMELINE");
  Symbol s;
  s.name = std::move(name);
  std::vector<Label> labels;
  std::vector<Layer> top_first;
  for (const Json& layer : pack_json::as_array(w, pack_json::need(w, timeline, k_layers), "LAYERS")) {
    pack_json::as_object(w, layer, "layer");
    std::string layer_name = pack_json::opt_text(w, layer, k_layer_name, "");
    Where lw = w.at("layer '" + layer_name + "'");
    std::vector<FileKeyframe> keys = parse_layer_frames(lw, layer, labels);
    // parse_layer_frames has made sure that spans ascend without overlap, so the last one ends the
    // layer: start 11 with duration 5 gives 15 frames.
    if (!keys.empty()) s.total_frames = std::max(s.total_frames, keys.back().start + keys.back().duration - 1);
    std::vector<Layer> split;
    split_layer(lw, layer_name, keys, split);
    // File layers come top first but split_layer returns bottom first, so each group is reversed
    // on the way in and the whole list once more below. File layers A (elements a1, a2) and B
    // become a2, a1, B here and end as B, a1, a2.
    top_first.insert(top_first.end(), std::make_move_iterator(split.rbegin()), std::make_move_iterator(split.rend()));
  }
  s.layers.assign(std::make_move_iterator(top_first.rbegin()), std::make_move_iterator(top_first.rend()));
  s.labels = order_labels(std::move(labels));
  // Needs the final layers, since it writes the ids into their keyframes.
  assign_runs(s);
  return s;
}

}  // namespace

// Reads the main timeline first, so the main symbol is at the front of `symbols`, followed by the
// dictionary's symbols in file order.
Animation parse_animation(const std::string& file, std::string_view bytes) {
  Json doc = pack_json::parse(file, bytes);
  Where w{file, {}, {}};
  pack_json::as_object(w, doc, "document");
  const Json& an = pack_json::as_object(w, pack_json::need(w, doc, k_animation), "ANIMATION");

  Animation out;
  out.main_symbol = pack_json::opt_text(w, an, k_symbol_name, "Main");
  // A name that is present but empty gets the same default as a missing one.
  if (out.main_symbol.empty()) out.main_symbol = "Main";
  Where main_where{file, out.main_symbol, {}};
  out.symbols.push_back(parse_symbol(main_where, out.main_symbol, pack_json::need(main_where, an, k_timeline)));

  // The dictionary is optional; without it the result holds just the main symbol.
  if (const Json* sd = pack_json::find(w, doc, k_dictionary)) {
    pack_json::as_object(w, *sd, "SYMBOL_DICTIONARY");
    for (const Json& sym : pack_json::opt_array(w, *sd, k_symbols)) {
      pack_json::as_object(w, sym, "symbol");
      std::string name = pack_json::need_text(w, sym, k_symbol_name);
      if (name.empty()) w.fail("a symbol without a name");
      Where sw{file, name, {}};
      out.symbols.push_back(parse_symbol(sw, std::move(name), pack_json::need(sw, sym, k_timeline)));
    }
  }
  return out;
}

}  // namespace mw::pack_parse
