#include "gym_fixture.h"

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
const SoundInfo any_sound{"", 2000};

// A backend that keeps the flushed state where the test can see it.
class VisibleBackend : public StoreBackend {
 public:
  explicit VisibleBackend(std::shared_ptr<std::map<std::string, double>> disk) : disk_(std::move(disk)) {}
  std::map<std::string, double, std::less<>> load() override { return {disk_->begin(), disk_->end()}; }
  bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) override {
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
};

constexpr double home_x[] = {0, 599, 489, 383, 278};
}  // namespace

Point home_area(int n) { return n == 5 ? Point{411, 370} : Point{home_x[n], 462}; }

Point zone_area(int z) {
  constexpr Point zones[] = {{0, 0}, {100, 290}, {240, 330}, {660, 330}};
  return zones[z];
}

void GymTest::SetUp() {
  runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
  register_shell_classes();
  register_squad_classes();
  audio_ = std::make_unique<NullAudio>([](std::string_view) { return &any_sound; });
  save_ = std::make_unique<Store>(std::string(save_store_name), std::make_unique<VisibleBackend>(disk_));
  Services& s = services();
  s.audio = audio_.get();
  s.store = [this](const std::string&) -> Store& { return *save_; };
  s.now_ms = [] { return 0.0; };
  s.random = seeded_random(5);
  trace_.start();
  reset_miss_count();
}

void GymTest::TearDown() {
  main = nullptr;
  runtime::reset();
  runtime::set_pack(nullptr);
  reset_music_state();
  trace_.stop();
  services() = Services{};
}

void GymTest::finished_tutorial_save() {
  new_game(save());
  for (int step = 1; step <= tuto_count; ++step) set_tuto(save(), step, TutoState::finished);
  save().flush();
}

void GymTest::open_gym() {
  main = runtime::create_clip("Main");
  main->set_name("root");
  runtime::stage().add_child(main);
  main->goto_and_stop("gym_frame");
}

Ref<Gym> GymTest::gym() const { return ref_cast<Gym>(main->clip("gym")); }

void GymTest::run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    audio_->tick();
    runtime::stage().run_frame();
  }
}

void GymTest::press(Point p) { runtime::stage().pointer_down(p.x, p.y); }
void GymTest::release(Point p) { runtime::stage().pointer_up(p.x, p.y); }
void GymTest::move(Point p) { runtime::stage().pointer_move(p.x, p.y); }

}  // namespace mw::test
