#pragma once
// Small in-memory packs: helpers that build symbols, and the cat figure: `cat_vaz` (2 facing
// frames holding one pose clip), `cat_pose` (92 pose frames, each holding a figure of its
// own), `cat_figure` (seven part clips of 20 skin frames with their outfit layers of 303
// frames, and a face of 6 frames), with a fixture that installs it and a memory save store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/asset_pack.h"
#include "platform/movie_clip.h"
#include "platform/ref.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/store.h"
#include "shell/save_store.h"

namespace mw::test {

inline constexpr int figure_pose_frames = 92;

// A keyframe placing `symbol` as `instance` at (x, y).
inline Keyframe span(const std::string& symbol, const std::string& instance, int start, int duration, int run,
                     double x = 0, double y = 0) {
  Element e;
  e.symbol = symbol;
  e.instance_name = instance;
  e.matrix.tx = x;
  e.matrix.ty = y;
  Keyframe k;
  k.start = start;
  k.duration = duration;
  k.element = e;
  k.run = run;
  return k;
}

// A layer placing `symbol` as `instance` over frames 1..frames, in one run.
inline Layer layer_of(const std::string& symbol, const std::string& instance, int frames, double x = 0, double y = 0) {
  return Layer{instance, {span(symbol, instance, 1, frames, 0, x, y)}};
}

inline Symbol& add_symbol(AssetPack& pack, const std::string& name, int frames) {
  Symbol& s = pack.symbols[name];
  s.name = name;
  s.total_frames = frames;
  return s;
}

inline void add_figure(AssetPack& pack) {
  add_symbol(pack, "outfit_layer", 303);
  add_symbol(pack, "cat_face", 6);
  add_symbol(pack, "probe", 1).hit_box = Rect{-20, -50, 40, 50};

  struct PartLayers {
    const char* part;
    std::vector<const char*> layers;
  };
  const PartLayers parts[] = {{"head_cl", {"h2"}},
                              {"hand_l_cl", {"w2", "sleeve_cl"}},
                              {"hand_r_cl", {"s2", "sleeve_cl"}},
                              {"body_cl", {"b2"}},
                              {"foot1_cl", {"p2"}},
                              {"foot2_cl", {"p2"}},
                              {"tail_cl", {}}};
  Symbol& figure = add_symbol(pack, "cat_figure", 30);
  for (const PartLayers& p : parts) {
    const std::string part_symbol = std::string("part_") + p.part;
    Symbol& part = add_symbol(pack, part_symbol, 20);
    for (const char* l : p.layers) part.layers.push_back(layer_of("outfit_layer", l, 20));
    if (std::string(p.part) == "head_cl") part.layers.push_back(layer_of("cat_face", "face_cl", 20));
    figure.layers.push_back(layer_of(part_symbol, p.part, 30));
  }
  for (const char* l : {"skirt_cl", "cloak_cl"}) figure.layers.push_back(layer_of("outfit_layer", l, 30));

  Symbol& pose = add_symbol(pack, "cat_pose", figure_pose_frames);
  pose.actions[1].push_back(FrameAction{});
  Layer figures{"figure", {}};
  for (int f = 1; f <= figure_pose_frames; ++f) figures.keyframes.push_back(span("cat_figure", "cat2", f, 1, f));
  pose.layers.push_back(figures);

  Symbol& cat = add_symbol(pack, "cat_vaz", 2);
  cat.actions[1].push_back(FrameAction{});
  cat.layers.push_back(layer_of("cat_pose", "cat1", 2));
  for (const char* probe : {"telo", "telo_down", "telo_down2", "telo_down3"})
    cat.layers.push_back(layer_of("probe", probe, 2));
}

// The figure pack as the runtime's pack, and a memory save store behind the services.
class FigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPack pack;
    add_figure(pack);
    runtime::set_pack(std::make_shared<const AssetPack>(std::move(pack)));
    services().store = [this](const std::string&) -> Store& { return save; };
    reset_miss_count();
  }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
    services() = Services{};
  }

  Store save{std::string(save_store_name), make_memory_store_backend()};
};

}  // namespace mw::test
