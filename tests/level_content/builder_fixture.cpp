#include "builder_fixture.h"

#include "level/content/grid.h"
#include "platform/display/runtime.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {
const SoundInfo any_sound{"", 2000};

std::shared_ptr<const AssetPack> game_pack() {
  static const auto pack = std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK));
  return pack;
}
}  // namespace

void BuilderTest::SetUp() {
  runtime::set_pack(game_pack());
  audio_ = std::make_unique<NullAudio>([](std::string_view) { return &any_sound; });
  save_ = std::make_unique<Store>(std::string(save_store_name), make_memory_store_backend());
  new_game(*save_);
  Services& s = services();
  s.audio = audio_.get();
  s.store = [this](const std::string&) -> Store& { return *save_; };
  s.now_ms = [] { return 0.0; };
  s.random = seeded_random(7);
  Main::cross_screen.reset();
  trace_.start();
  open(1);
  in_scene(1);
  g().game_type_level = 1;
}

void BuilderTest::TearDown() {
  game_->delete_f();
  game_ = nullptr;
  content::install_levels({});
  runtime::reset();
  trace_.stop();
  Main::cross_screen.reset();
  services() = Services{};
}

void BuilderTest::open(int level, content::LevelLibrary levels) {
  Main::location = level;
  content::install_levels(std::move(levels));
  if (game_) game_->delete_f();  // the screen left behind keeps no handler
  game_ = make<Game>();
  for (std::size_t k = 0; k < listed_at_start_.size(); ++k) listed_at_start_[k] = g().arr_scene[k].size();
}

content::LevelLibrary BuilderTest::library(const std::string& text) {
  content::LevelLibrary levels;
  levels.add(content::parse_level_file(text, "test level"));
  return levels;
}

content::LevelLibrary BuilderTest::game_levels() {
  return content::read_level_folder(std::string(MEWRANCE_SOURCE_DIR) + "/level/content/levels");
}

void BuilderTest::in_scene(int n) {
  static constexpr int codes[] = {6, 0, 3, 4, 5, 7, 8, 9, 10, 11};
  g().direct_move = codes[n];
  g().load_scene_type = n;
}

std::vector<Ref<MovieClip>> BuilderTest::built(int list) const {
  const auto& clips = game_->arr_scene[static_cast<std::size_t>(list)];
  return {clips.begin() + static_cast<std::ptrdiff_t>(listed_at_start_[static_cast<std::size_t>(list)]),
          clips.end()};
}

std::string BuilderTest::symbol_of(const Ref<MovieClip>& clip) const {
  return clip && clip->symbol() ? clip->symbol()->name : "";
}

std::vector<Ref<MovieClip>> of_symbol(const std::vector<Ref<MovieClip>>& list, const std::string& symbol) {
  std::vector<Ref<MovieClip>> out;
  for (const auto& c : list)
    if (c && c->symbol() && c->symbol()->name == symbol) out.push_back(c);
  return out;
}

}  // namespace mw::test
