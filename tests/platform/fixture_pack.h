#pragma once
// Small asset packs built in code for the display-list runtime tests. Run ids are given the way
// the pack loader gives them, so these timelines behave as loaded ones do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/asset_pack.h"
#include "platform/movie_clip.h"
#include "platform/ref.h"
#include "platform/runtime.h"
#include "platform/stage.h"
#include "platform/trace.h"

namespace mw::fixture {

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

// A span of frames start..start+duration-1 placing `e`, or nothing.
inline Keyframe key(int start, int duration, std::optional<Element> e = std::nullopt) {
  Keyframe k;
  k.start = start;
  k.duration = duration;
  k.element = std::move(e);
  return k;
}

inline Layer layer(std::vector<Keyframe> keys) {
  Layer l;
  l.keyframes = std::move(keys);
  return l;
}

// Keyframes of a layer that follow each other without a gap and place the same symbol under
// the same instance name share a run id; ids are unique within the symbol.
inline void assign_runs(Symbol& s) {
  int next = 0;
  for (Layer& l : s.layers)
    for (std::size_t i = 0; i < l.keyframes.size(); ++i) {
      Keyframe& k = l.keyframes[i];
      if (!k.element) continue;
      const Keyframe* prev = i > 0 ? &l.keyframes[i - 1] : nullptr;
      bool same = prev && prev->element && prev->start + prev->duration == k.start &&
                  prev->element->kind == k.element->kind && prev->element->symbol == k.element->symbol &&
                  prev->element->instance_name == k.element->instance_name;
      k.run = same ? prev->run : next++;
    }
}

// A pack under construction. It starts with two leaves of a 10 x 10 hit box at (0, 0):
// "Box" (one frame) and "Spin" (four frames, playing).
class PackBuilder {
 public:
  PackBuilder() {
    symbol("Box", 1).hit_box = Rect{0, 0, 10, 10};
    symbol("Spin", 4).hit_box = Rect{0, 0, 10, 10};
  }

  Symbol& symbol(const std::string& name, int frames) {
    Symbol& s = pack_.symbols[name];
    s.name = name;
    s.total_frames = frames;
    return s;
  }

  // Assigns run ids and makes this the runtime's pack.
  void install() {
    for (auto& [name, s] : pack_.symbols) assign_runs(s);
    runtime::set_pack(std::make_shared<AssetPack>(pack_));
  }

 private:
  AssetPack pack_;
};

// A clip of `symbol` at (x, y) on top of `parent`.
inline Ref<MovieClip> add_clip(Container& parent, std::string_view symbol, std::string name = "", double x = 0,
                               double y = 0) {
  Ref<MovieClip> mc = runtime::create_clip(symbol);
  mc->set_name(std::move(name));
  mc->set_x(x);
  mc->set_y(y);
  parent.add_child(mc);
  return mc;
}

// Names the cases of a parameterized test after their `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Every case starts with no misses and leaves no runtime state behind.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_miss_count(); }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
    trace::set_sink({});
    reset_miss_count();
  }

  Stage& stage() { return runtime::stage(); }

  PackBuilder pack_;
};

}  // namespace mw::fixture
