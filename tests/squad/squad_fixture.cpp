/*
 * Runs a squad screen without a window, sound device or save file. SetUp loads the pack, registers
 * the classes and points the global services at objects the fixture owns; a test then opens a
 * screen, sends pointer input to the stage and steps frames by hand. Flushes pass through a
 * backend that shares its maps with the fixture, so tests can read what was saved. TearDown clears
 * the global state again.
 */
#include "squad_fixture.h"

#include "audio/music_state.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/shell_classes.h"
#include "squad/squad_classes.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {
// Stands for every sound name asked for. It lives at namespace scope because the audio object gets
// only a pointer to it.
const SoundInfo any_sound{"", 2000};

// A backend that keeps the flushed state where the test can see it.
class VisibleBackend : public StoreBackend {
 public:
  VisibleBackend(std::shared_ptr<std::map<std::string, double>> disk,
                 std::shared_ptr<std::vector<Written>> writes)
      : disk_(std::move(disk)), writes_(std::move(writes)) {}
  // Copied element by element, as the two maps have different comparator types.
  std::map<std::string, double, std::less<>> load() override { return {disk_->begin(), disk_->end()}; }
  bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) override {
    // Records the batch as it came, removals included, before it is merged into the disk map,
    // where a removed key leaves no trace.
    writes_->emplace_back(changes.begin(), changes.end());
    for (const auto& [key, value] : changes) {
      if (value) {
        (*disk_)[key] = *value;
      } else {
        disk_->erase(key);
      }
    }
    return true;
  }

 private:
  std::shared_ptr<std::map<std::string, double>> disk_;
  std::shared_ptr<std::vector<Written>> writes_;
};
}  // namespace

void SquadScreenTest::SetUp() {
  runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
  register_shell_classes();
  register_squad_classes();
  audio_ = std::make_unique<NullAudio>([](std::string_view) { return &any_sound; });
  save_ = std::make_unique<Store>(std::string(save_store_name), std::make_unique<VisibleBackend>(disk_, writes_));
  Services& s = services();
  s.audio = audio_.get();
  // The same store is returned whatever name is asked for.
  s.store = [this](const std::string&) -> Store& { return *save_; };
  // The clock stands still at 0; time passes only through run_frames().
  s.now_ms = [] { return 0.0; };
  s.random = seeded_random(5);
  trace_.start();
  reset_miss_count();
}

void SquadScreenTest::TearDown() {
  main = nullptr;
  runtime::reset();
  runtime::set_pack(nullptr);
  reset_music_state();
  trace_.stop();
  // The services hold a raw audio pointer and a lambda that captures this fixture, so they must be
  // cleared before it is destroyed.
  services() = Services{};
}

void SquadScreenTest::finished_tutorial_save() {
  new_game(save());
  for (int step = 1; step <= tuto_count; ++step) set_tuto(save(), step, TutoState::finished);
  // This flush counts in flushes() too, so tests compare with a count taken later.
  save().flush();
}

void SquadScreenTest::make_main() {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
}

void SquadScreenTest::open_screen(const char* label) {
  make_main();
  main->goto_and_stop(label);
}

void SquadScreenTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    audio_->tick();
    runtime::stage().run_frame();
  }
}

void SquadScreenTest::press(Point p) { runtime::stage().pointer_down(p.x, p.y); }
void SquadScreenTest::release(Point p) { runtime::stage().pointer_up(p.x, p.y); }
void SquadScreenTest::move(Point p) { runtime::stage().pointer_move(p.x, p.y); }

}  // namespace mw::test
