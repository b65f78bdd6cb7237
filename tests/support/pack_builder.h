#pragma once
// Asset packs built in code: symbols, layers of keyframes, boxed clips, text fields and frame
// stops. Keyframes get their run ids the way the pack loader gives them (assign_runs, done by
// install), so these timelines behave as loaded ones do.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/runtime.h"
#include "platform/pack/asset_pack.h"

namespace mw::test {

inline Matrix at(double x, double y) { return {1, 0, 0, 1, x, y}; }

// A movie-clip instance of `symbol` named `instance`.
inline Element place(std::string symbol, std::string instance = "", Matrix m = {}) {
  Element e;
  e.symbol = std::move(symbol);
  e.instance_name = std::move(instance);
  e.matrix = m;
  return e;
}

// A graphic instance of `symbol`, showing `first_frame` at the start of its span.
inline Element place_graphic(std::string symbol, int first_frame, Element::Loop loop) {
  Element e = place(std::move(symbol));
  e.graphic = true;
  e.first_frame = first_frame;
  e.loop = loop;
  return e;
}

// A span of frames start..start+duration-1 placing `e`, or nothing. Its run id is left to
// assign_runs.
inline Keyframe key(int start, int duration, std::optional<Element> e = std::nullopt) {
  Keyframe k;
  k.start = start;
  k.duration = duration;
  k.element = std::move(e);
  return k;
}

// A layer of keyframes in frame order.
inline Layer layer(std::vector<Keyframe> keys, std::string name = "") {
  Layer l;
  l.name = std::move(name);
  l.keyframes = std::move(keys);
  return l;
}

// Defines the symbol `name` of `frames` frames, in place of any symbol of that name.
inline Symbol& add_symbol(AssetPack& pack, const std::string& name, int frames, std::string class_name = "") {
  Symbol& s = pack.symbols[name];
  s = Symbol{};
  s.name = name;
  s.total_frames = frames;
  s.class_name = std::move(class_name);
  return s;
}

// A symbol with a w x h hit box at its origin: a button, or a clip that takes taps.
inline Symbol& add_boxed(AssetPack& pack, const std::string& name, int frames, double w, double h) {
  Symbol& s = add_symbol(pack, name, frames);
  s.hit_box = Rect{0, 0, w, h};
  return s;
}

// Adds a layer on top of `parent` placing `symbol` as `instance` at (x, y) over the frames
// from..from + frames - 1, or from `from` to the parent's last frame when `frames` is 0. The
// layer is named after the instance (after the symbol when the instance has no name).
inline Layer& add_layer(Symbol& parent, const std::string& symbol, const std::string& instance, double x = 0,
                        double y = 0, int from = 1, int frames = 0) {
  const int duration = frames > 0 ? frames : parent.total_frames - from + 1;
  parent.layers.push_back(layer({key(from, duration, place(symbol, instance, at(x, y)))},
                                instance.empty() ? symbol : instance));
  return parent.layers.back();
}

// Adds the text field `instance` with the box `box`, present on every frame.
inline TextFieldDef& add_text(Symbol& s, const std::string& instance, Rect box) {
  TextFieldDef t;
  t.instance_name = instance;
  t.box = box;
  s.texts.push_back(std::move(t));
  return s.texts.back();
}

// The symbol's timeline stops when it reaches `frame`.
inline void stop_at(Symbol& s, int frame) { s.actions[frame].push_back(FrameAction{FrameAction::Kind::stop, {}}); }

// Keyframes of a layer that follow each other without a gap and place the same symbol under
// the same instance name share a run id; ids are unique within the symbol. Spans that place
// nothing keep -1.
inline void assign_runs(Symbol& s) {
  int next = 0;
  for (Layer& l : s.layers)
    for (std::size_t i = 0; i < l.keyframes.size(); ++i) {
      Keyframe& k = l.keyframes[i];
      if (!k.element) continue;
      const Keyframe* prev = i > 0 ? &l.keyframes[i - 1] : nullptr;
      const bool same = prev && prev->element && prev->start + prev->duration == k.start &&
                        prev->element->kind == k.element->kind && prev->element->symbol == k.element->symbol &&
                        prev->element->instance_name == k.element->instance_name;
      k.run = same ? prev->run : next++;
    }
}

inline void assign_runs(AssetPack& pack) {
  for (auto& [name, s] : pack.symbols) assign_runs(s);
}

// Gives the keyframes their run ids and makes `pack` the runtime's pack.
inline void install(AssetPack pack) {
  assign_runs(pack);
  runtime::set_pack(std::make_shared<const AssetPack>(std::move(pack)));
}

}  // namespace mw::test
