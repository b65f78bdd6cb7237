// Cost of a level run: level 1 on the game's own pack and level files, from the start to the
// victory table, with no input after the start (the squad fights its battles). Two figures per
// frame: the game logic alone (the per-frame handlers, from a stamp that runs first to the end
// of the frame) and the whole headless frame (the clips' advance and the handlers).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "level/content/level_library.h"
#include "level/game.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/null/audio_null.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"

namespace mw {
namespace {

using Clock = std::chrono::steady_clock;

// The time the handler phase begins: registered before the level screen, it runs first; the
// handler phase is the frame's last, so it ends when the frame returns.
struct Stamp : RefCounted {
  Clock::time_point begin;
  void first() { begin = Clock::now(); }
};

class LevelRun {
 public:
  LevelRun() {
    static const auto pack = std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK));
    runtime::set_pack(pack);
    services().audio = &audio_;
    services().store = [this](const std::string&) -> Store& { return save_; };
    services().now_ms = [] { return 0.0; };
    services().random = [state = 7ULL]() mutable {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    new_game(save_);
    set_tuto(save_, 5, TutoState::shown);
    set_tuto(save_, 6, TutoState::shown);
    content::install_levels(content::read_level_folder(std::string(MEWRANCE_SOURCE_DIR) + "/level/content/levels"));
    Main::cross_screen.reset();
    Main::location = 1;
    stamp_ = make<Stamp>();
    add_frame_handler(stamp_.get(), &Stamp::first);
    game_ = make<Game>();
    runtime::stage().add_child(game_);
    runtime::stage().key_down(40);
    runtime::stage().key_up(40);
    for (int f = 0; f < 80; ++f) runtime::stage().run_frame();
  }
  ~LevelRun() {
    game_->delete_f();
    remove_frame_handler(stamp_.get(), &Stamp::first);
    game_ = nullptr;
    content::install_levels({});
    runtime::reset();
    services() = Services{};
  }
  bool over() const { return static_cast<bool>(game_->final_table_cl); }
  // One frame; the seconds its handlers took.
  double frame() {
    runtime::stage().run_frame();
    return std::chrono::duration<double>(Clock::now() - stamp_->begin).count();
  }

 private:
  SoundInfo any_sound_{"", 2000};
  NullAudio audio_{[this](std::string_view) { return &any_sound_; }};
  Store save_{std::string(save_store_name), make_memory_store_backend()};
  Ref<Stamp> stamp_;
  Ref<Game> game_;
};

// A finished run makes way for a fresh one, outside the measured time. One run at a time: a
// run's end resets the runtime.
void restart_when_over(std::unique_ptr<LevelRun>& run, benchmark::State& state) {
  if (!run->over()) return;
  state.PauseTiming();
  run.reset();
  run = std::make_unique<LevelRun>();
  state.ResumeTiming();
}

// The level screen's logic per frame, averaged over the run from the start to the victory.
void BM_LevelOneLogicPerFrame(benchmark::State& state) {
  auto run = std::make_unique<LevelRun>();
  for (auto _ : state) {
    restart_when_over(run, state);
    state.SetIterationTime(run->frame());
  }
}
BENCHMARK(BM_LevelOneLogicPerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Whole headless frames of the run (advance and handlers), as frames per second.
void BM_LevelOneHeadlessFrame(benchmark::State& state) {
  auto run = std::make_unique<LevelRun>();
  for (auto _ : state) {
    restart_when_over(run, state);
    run->frame();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelOneHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw

BENCHMARK_MAIN();
