/*
 * Sets up and tears down a playable level screen around each test. Opening a screen leaves the
 * previous one through delete_f, makes a new Game and notes how long each scene list already is,
 * so that built can later hand back just the clips added since. The scene choice lives in two
 * fields of the current Game, so it does not carry over to a screen opened later.
 */
#include "builder_fixture.h"

#include "level/content/grid.h"
#include "level/run_invariants.h"
#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/services.h"
#include "save/save_store.h"
#include "shell/main_timeline.h"
#include "tests/support/seeded_random.h"

namespace mw::test {
namespace {

std::shared_ptr<const AssetPack> game_pack() {
  // The static local loads the pack on the first call, and later tests in the same process share
  // that one copy.
  static const auto pack = std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK));
  return pack;
}
}  // namespace

void BuilderTest::SetUp() {
  runtime::set_pack(game_pack());
  env_.install(seeded_random(7));
  new_game(save());
  Main::cross_screen.reset();
  // The pack, the services and the new save are in place before the screen is built. in_scene
  // comes after, because it writes into the Game that open creates.
  open(1);
  in_scene(1);
  g().game_type_level = 1;
}

void BuilderTest::TearDown() {
  game_->delete_f();
  game_ = nullptr;
  content::install_levels({});
  env_.uninstall();
  Main::cross_screen.reset();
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
  // n indexes the table, so it must lie in 0..9: scene 0 gets code 6, scene 1 code 0 and scene 2
  // code 3.
  g().direct_move = codes[n];
  g().load_scene_type = n;
}

std::vector<Ref<MovieClip>> BuilderTest::built(int list) const {
  const auto& clips = game_->arr_scene[static_cast<std::size_t>(list)];
  // The start count is used as an offset, so the list must not have shrunk below it since the
  // screen was opened.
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

void BuilderTest::play_to_result_table(int max_frames) {
  runtime::stage().add_child(Ref<DisplayObject>(&g()));
  runtime::stage().key_down(40);
  runtime::stage().key_up(40);
  // Running out of frames adds no failure here, so a test that needs the table has to check
  // final_table_cl itself.
  for (int frame = 0; frame < max_frames && !g().final_table_cl; ++frame) {
    runtime::stage().run_frame();
    const auto faults = run_invariant_faults(g());
    if (!faults.empty()) {
      ADD_FAILURE() << "frame " << frame << ": " << faults.front();
      return;
    }
  }
}

}  // namespace mw::test
