#pragma once
// Small asset packs built in code for the display-list runtime tests, on the shared pack
// builders (tests/support/pack_builder.h): run ids are given the way the pack loader gives
// them, so these timelines behave as loaded ones do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/ref.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack.h"
#include "platform/services/trace.h"
#include "tests/support/case_name.h"
#include "tests/support/pack_builder.h"

namespace mw::fixture {

using test::assign_runs;
using test::at;
using test::CaseName;
using test::key;
using test::layer;
using test::place;
using test::place_graphic;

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
    assign_runs(pack_);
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
