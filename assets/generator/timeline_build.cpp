/*
 * Resolves the authored keys of each symbol into keyframes with known starts and durations, one
 * symbol at a time. Labels are gathered from all layers first, because a key may start at a label
 * set on another layer. Each layer is then resolved and sorted, which settles the symbol's length,
 * and only after that can key ends be worked out, since the last key may run to the symbol's end.
 * Errors go through Where::fail, and the code after each such call relies on it not returning.
 */
#include "assets/generator/timeline_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/pack/pack_json.h"

namespace mw::assetgen {
namespace {

using pack_json::Where;

double rounded(double v) {
  double r = std::round(v * 1e6) / 1e6;
  return r == 0 ? 0 : r;  // no "-0" in the output
}

Element make_element(const Placement& p) {
  Element e;
  e.kind = p.kind;
  e.symbol = p.target;
  e.instance_name = p.instance_name;
  e.graphic = p.graphic;
  e.first_frame = p.first_frame;
  e.loop = p.loop;
  e.matrix = placement_matrix(p);
  e.alpha = rounded(p.alpha);
  return e;
}

// Only position, scale, rotation and alpha are mixed; everything else is taken from `a`. Rotation
// is mixed as a plain number, with no shortest way round: from 350 to 10 degrees the halfway value
// is 180, not 0.
Placement between(const Placement& a, const Placement& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  Placement p = a;
  p.x = mix(a.x, b.x);
  p.y = mix(a.y, b.y);
  p.scale_x = mix(a.scale_x, b.scale_x);
  p.scale_y = mix(a.scale_y, b.scale_y);
  p.rotation = mix(a.rotation, b.rotation);
  p.alpha = mix(a.alpha, b.alpha);
  return p;
}

// `key` points into the SymbolSource being built, so a Resolved must not outlive it.
struct Resolved {
  int start;
  const KeySource* key;
};

// Layers share one set of labels. The same label may be repeated on several layers as long as it
// falls on the same frame; two different frames are an error.
std::map<std::string, int> collect_labels(const SymbolSource& s) {
  std::map<std::string, int> labels;
  for (const LayerSource& l : s.layers)
    for (const KeySource& k : l.keys) {
      if (k.label.empty()) continue;
      auto [it, fresh] = labels.emplace(k.label, k.frame);
      if (!fresh && it->second != k.frame)
        Where{s.file, s.name, {}}.fail("label '" + k.label + "' is set on frames " + std::to_string(it->second) +
                                       " and " + std::to_string(k.frame));
    }
  return labels;
}

std::vector<Resolved> resolve_layer(const Where& w, const LayerSource& l, const std::map<std::string, int>& labels) {
  std::vector<Resolved> keys;
  for (const KeySource& k : l.keys) {
    int start = k.frame;
    if (!k.at_label.empty()) {
      auto it = labels.find(k.at_label);
      if (it == labels.end()) w.fail("a key starts at unknown label '" + k.at_label + "'");
      start = it->second;
    }
    keys.push_back({start, &k});
  }
  // A key placed by label can land anywhere among the numbered ones, so the order is known only
  // now. Later steps take the following element as the next key in time.
  std::stable_sort(keys.begin(), keys.end(), [](const Resolved& a, const Resolved& b) { return a.start < b.start; });
  // After sorting, equal starts are neighbours. Starts that strictly increase also keep the span
  // that add_tween divides by at 1 or more.
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].start == keys[i - 1].start) w.fail("two keys start on frame " + std::to_string(keys[i].start));
  return keys;
}

// Last frame of key i of a layer.
int key_end(const Where& w, const std::vector<Resolved>& keys, std::size_t i, int total, const std::map<std::string, int>& labels) {
  const Resolved& r = keys[i];
  // The last key sees an imaginary next key just past the end. With keys on 1 and 5 and a total of
  // 10, the first ends on 4 and the second on 10.
  int next = i + 1 < keys.size() ? keys[i + 1].start : total + 1;
  int end = next - 1;
  // A stated duration may leave a gap before the next key but not reach it: start 3 with duration
  // 2 ends on 4, which fits a next key on 5 and fails with one on 4.
  if (r.key->duration > 0) {
    end = r.start + r.key->duration - 1;
    if (end >= next) w.fail("the key on frame " + std::to_string(r.start) + " overlaps the next key");
  } else if (!r.key->at_label.empty()) {
    // The map is ordered by name, not by frame, so all labels are looked at to find the nearest
    // later one.
    for (const auto& [name, frame] : labels)
      if (frame > r.start) end = std::min(end, frame - 1);
  }
  if (end > total) w.fail("the key on frame " + std::to_string(r.start) + " runs past the symbol's " + std::to_string(total) + " frames");
  return end;
}

void add_tween(const Where& w, const Resolved& from, const Resolved& to, BuiltLayer& out) {
  const Placement& a = *from.key->place;
  if (from.key->duration > 0) w.fail("a tweening key on frame " + std::to_string(from.start) + " takes no duration");
  if (!to.key->place || to.key->place->kind != a.kind || to.key->place->target != a.target ||
      to.key->place->instance_name != a.instance_name)
    w.fail("the tween from frame " + std::to_string(from.start) + " must end on a key that places the same thing");
  int span = to.start - from.start;
  // The end key's frame is left out because that key is emitted on its own turn. From frame 1 to 5
  // the span is 4 and t takes the values 0, 0.25, 0.5 and 0.75.
  for (int f = from.start; f < to.start; ++f) {
    BuiltKey k;
    k.key.start = f;
    k.key.element = make_element(between(a, *to.key->place, static_cast<double>(f - from.start) / span));
    // Repeating the label on the baked frames would set it on several frames at once.
    if (f == from.start) k.label = from.key->label;
    out.keys.push_back(std::move(k));
  }
}

BuiltSymbol build_symbol(const SymbolSource& s) {
  std::map<std::string, int> labels = collect_labels(s);
  std::vector<std::vector<Resolved>> layers;
  int total = s.frames;
  for (const LayerSource& l : s.layers) {
    layers.push_back(resolve_layer(Where{s.file, s.name, "layer '" + l.name + "'"}, l, labels));
    // Without an authored length the symbol ends with its furthest key, where a key with no
    // duration counts as one frame: start 12 gives 12, start 12 with duration 5 gives 16.
    if (s.frames == 0)
      for (const Resolved& r : layers.back()) total = std::max(total, r.start + std::max(r.key->duration, 1) - 1);
  }
  BuiltSymbol out;
  out.name = s.name;
  out.total_frames = std::max(total, 1);
  out.manifest = s.manifest;
  for (std::size_t li = 0; li < layers.size(); ++li) {
    Where w{s.file, s.name, "layer '" + s.layers[li].name + "'"};
    const std::vector<Resolved>& keys = layers[li];
    BuiltLayer layer{s.layers[li].name, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].start > out.total_frames) w.fail("a key starts after the last frame " + std::to_string(out.total_frames));
      if (keys[i].key->tween) {
        if (i + 1 == keys.size()) w.fail("the tween from frame " + std::to_string(keys[i].start) + " has no end key");
        add_tween(w, keys[i], keys[i + 1], layer);
        continue;
      }
      BuiltKey k;
      k.key.start = keys[i].start;
      k.key.duration = key_end(w, keys, i, out.total_frames, labels) - keys[i].start + 1;
      // A key without a placement is still emitted, so that it ends the span of the key before it.
      if (keys[i].key->place) k.key.element = make_element(*keys[i].key->place);
      k.label = keys[i].key->label;
      layer.keys.push_back(std::move(k));
    }
    // Dropping layers without keys is what makes keys.back() valid below.
    if (!layer.keys.empty()) out.layers.push_back(std::move(layer));
  }
  // The export knows a symbol's length only from its keyframes: a symbol whose keys end early
  // (or that has none) gets an empty span to its last frame.
  int end = 0;
  for (const BuiltLayer& l : out.layers) end = std::max(end, l.keys.back().key.start + l.keys.back().key.duration - 1);
  if (end < out.total_frames) {
    // The filler goes in at the bottom of the stack. If 30 frames are authored and the last key
    // ends on 20, it spans all 30.
    BuiltKey span;
    span.key.duration = out.total_frames;
    out.layers.insert(out.layers.begin(), BuiltLayer{"frames", {span}});
  }
  return out;
}

}  // namespace

// Rounding also clears the tiny remainder cos leaves at right angles: rotation 90 with scale_x 2
// and scale_y 1 gives 0, 2, -1, 0 before the translation.
Matrix placement_matrix(const Placement& p) {
  double r = p.rotation * std::numbers::pi / 180;
  double cos_r = std::cos(r), sin_r = std::sin(r);
  return {rounded(p.scale_x * cos_r), rounded(p.scale_x * sin_r), rounded(-p.scale_y * sin_r),
          rounded(p.scale_y * cos_r), rounded(p.x), rounded(p.y)};
}

std::vector<BuiltSymbol> build_timelines(const Sources& sources) {
  std::vector<BuiltSymbol> out;
  for (const SymbolSource& s : sources.symbols) out.push_back(build_symbol(s));
  return out;
}

}  // namespace mw::assetgen
