#pragma once
// The cat figure in a small in-memory pack, laid out as the game's:
// - `cat_vaz`: 2 facing frames holding the pose clip `cat1`, with its four probe boxes;
// - `cat_pose`: 92 pose frames, each holding a figure `cat2` of its own;
// - `cat_figure`: seven part clips of 20 skin frames holding their outfit layers of 303 frames
//   (and, on the head, a face of 6 frames), over the skirt and cloak layers.
// The menu's decor and the map's previews place `cat_figure` by itself. With a fixture that
// installs the figure and puts a memory save store behind the services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/runtime.h"
#include "platform/pack/asset_pack.h"
#include "platform/services/services.h"
#include "platform/services/store.h"
#include "save/save_store.h"
#include "tests/support/pack_builder.h"

namespace mw::test {

inline constexpr int figure_pose_frames = 92;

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
    for (const char* l : p.layers) add_layer(part, "outfit_layer", l);
    if (std::string(p.part) == "head_cl") add_layer(part, "cat_face", "face_cl");
    add_layer(figure, part_symbol, p.part);
  }
  for (const char* l : {"skirt_cl", "cloak_cl"}) add_layer(figure, "outfit_layer", l);

  // Pose frames take turns on two layers, so that no two of them join into one run.
  Symbol& pose = add_symbol(pack, "cat_pose", figure_pose_frames);
  stop_at(pose, 1);
  Layer odd = layer({}, "figure_odd"), even = layer({}, "figure_even");
  for (int f = 1; f <= figure_pose_frames; ++f)
    (f % 2 == 1 ? odd : even).keyframes.push_back(key(f, 1, place("cat_figure", "cat2")));
  pose.layers = {odd, even};

  Symbol& cat = add_symbol(pack, "cat_vaz", 2);
  stop_at(cat, 1);
  add_layer(cat, "cat_pose", "cat1");
  for (const char* probe : {"telo", "telo_down", "telo_down2", "telo_down3"}) add_layer(cat, "probe", probe);
}

// The figure pack as the runtime's pack, and a memory save store behind the services.
class FigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPack pack;
    add_figure(pack);
    install(std::move(pack));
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

// The cat figure with the level screen's probe boxes: body, feet and the two sides.
inline void add_probed_cat(AssetPack& pack) {
  add_figure(pack);
  add_symbol(pack, "probe_telo", 1).hit_box = Rect{-14, -62, 28, 62};
  add_symbol(pack, "probe_down", 1).hit_box = Rect{-10, -4, 20, 4};
  add_symbol(pack, "probe_down2", 1).hit_box = Rect{13, -30, 6, 20};
  add_symbol(pack, "probe_down3", 1).hit_box = Rect{-19, -30, 6, 20};
  Symbol& cat = add_symbol(pack, "cat_vaz", 2);
  stop_at(cat, 1);
  add_layer(cat, "cat_pose", "cat1");
  add_layer(cat, "probe_telo", "telo");
  add_layer(cat, "probe_down", "telo_down");
  add_layer(cat, "probe_down2", "telo_down2");
  add_layer(cat, "probe_down3", "telo_down3");
}

}  // namespace mw::test
