// Cost of the wardrobe: whole headless frames while the pointer rests on an owned part of a
// mannequin (each frame describes the mannequin and compares the part for the four cats), and
// one dressing of a whole outfit followed by taking it off again (keys, totals, figure, page,
// marks, set recognition, info panel and six flushes to an in-memory store).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/null/audio_null.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "shell/shell_classes.h"
#include "squad/squad_classes.h"
#include "squad/wardrobe.h"

namespace mw {
namespace {

class WardrobeVisit {
 public:
  WardrobeVisit() {
    static const auto pack = std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK));
    runtime::set_pack(pack);
    register_shell_classes();
    register_squad_classes();
    services().audio = &audio_;
    services().store = [this](const std::string&) -> Store& { return save_; };
    services().now_ms = [] { return 0.0; };
    services().random = [] { return 0.5; };
    new_game(save_);
    for (int step = 1; step <= tuto_count; ++step) set_tuto(save_, step, TutoState::finished);
    // Level 1's mannequins, all owned: outfit 67 leads the page.
    for (int outfit : {67, 3, 117, 116, 115, 6, 7, 50})
      for (PartSlot part : {PartSlot::head, PartSlot::body, PartSlot::hand}) save_.set(part_key(part, outfit), 1);
    main_ = runtime::create_clip("Main");
    runtime::stage().add_child(main_);
    main_->goto_and_stop("fit_frame");
    fit_ = ref_cast<Fit>(main_->clip("fit"));
    // Slot 1's head button.
    runtime::stage().pointer_move(13, 144);
  }
  ~WardrobeVisit() {
    fit_->delete_f();
    fit_ = nullptr;
    main_ = nullptr;
    runtime::reset();
    services() = Services{};
  }
  Fit& fit() { return *fit_; }

 private:
  SoundInfo any_sound_{"", 2000};
  NullAudio audio_{[this](std::string_view) { return &any_sound_; }};
  Store save_{std::string(save_store_name), make_memory_store_backend()};
  Ref<MovieClip> main_;
  Ref<Fit> fit_;
};

void BM_WardrobeFrameOverAPart(benchmark::State& state) {
  WardrobeVisit visit;
  for (auto _ : state) runtime::stage().run_frame();
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WardrobeFrameOverAPart)->Unit(benchmark::kMicrosecond);

void BM_WardrobeDressAndUndressAWholeOutfit(benchmark::State& state) {
  WardrobeVisit visit;
  Fit& fit = visit.fit();
  for (auto _ : state) {
    fit.chose_cat = 1;
    fit.dress_wear_from_cat(4, 67);
    fit.delete_wear_from_cat(1);
  }
}
BENCHMARK(BM_WardrobeDressAndUndressAWholeOutfit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw

BENCHMARK_MAIN();
