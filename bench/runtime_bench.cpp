// Frame cost of the display-list runtime: a stage of animated clips, each with a per-frame
// handler that makes one hit test, as the game's run loop does with its figures.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/frame_handlers.h"
#include "platform/display/frame_loop.h"
#include "platform/display/movie_clip.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack.h"

namespace mw {
namespace {

Keyframe span(int start, int duration, const char* symbol, const char* instance, double x) {
  Element e;
  e.symbol = symbol;
  e.instance_name = instance;
  e.matrix.tx = x;
  Keyframe k;
  k.start = start;
  k.duration = duration;
  k.element = e;
  return k;
}

// "Critter", four frames: its "body" stays one Spin through two keyframes (the second moves
// it), its "eye" is a Box on frames 1-2 and a fresh Spin on frames 3-4. Run ids as the pack
// loader gives them.
std::shared_ptr<AssetPack> critter_pack() {
  auto pack = std::make_shared<AssetPack>();
  for (const char* name : {"Box", "Spin"}) {
    Symbol& s = pack->symbols[name];
    s.name = name;
    s.total_frames = name[0] == 'B' ? 1 : 4;
    s.hit_box = Rect{0, 0, 10, 10};
  }
  Symbol& c = pack->symbols["Critter"];
  c.name = "Critter";
  c.total_frames = 4;
  Layer body, eye;
  body.keyframes = {span(1, 2, "Spin", "body", 0), span(3, 2, "Spin", "body", 4)};
  body.keyframes[0].run = body.keyframes[1].run = 0;
  eye.keyframes = {span(1, 2, "Box", "eye", 2), span(3, 2, "Spin", "eye", 2)};
  eye.keyframes[0].run = 1;
  eye.keyframes[1].run = 2;
  c.layers = {body, eye};
  return pack;
}

// A figure that checks each frame whether it touches the player.
class Critter : public MovieClip {
 public:
  explicit Critter(const DisplayObject& player) : MovieClip("Critter"), player_(player) {
    add_frame_handler(this, &Critter::tick);
  }
  void tick() { touching_ = hit_test_object(player_); }

 private:
  const DisplayObject& player_;
  bool touching_ = false;
};

void frame_of_animated_clips(benchmark::State& state) {
  runtime::set_pack(critter_pack());
  Stage& stage = runtime::stage();
  Ref<MovieClip> player = runtime::create_clip("Box");
  player->set_x(380);
  player->set_y(250);
  stage.add_child(player);
  for (int i = 0; i < state.range(0); ++i) {
    Ref<Critter> c = make<Critter>(*player);
    c->set_x(i % 100 * 7.5);
    c->set_y(i / 100 * 5.0);
    c->goto_and_play(i % 4 + 1);  // spread the keyframe changes over the frames
    stage.add_child(c);
  }
  FrameLoop loop(stage);
  for (auto _ : state) loop.tick();
  state.SetItemsProcessed(state.iterations());  // items = frames; the time column is per frame
  runtime::reset();
  runtime::set_pack(nullptr);
}
BENCHMARK(frame_of_animated_clips)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw

BENCHMARK_MAIN();
