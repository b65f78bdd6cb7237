// The generated game pack carries what the shell's screens look up: a newcomer's first path
// runs on it without a single missing clip, text or label.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/runtime.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/services/clock.h"
#include "shell/load_progress.h"
#include "shell_fixture.h"

namespace mw::test {
namespace {

class GamePackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
  }
  Ref<MovieClip> on_screen(const char* instance) { return main->clip(instance); }
  // Goes on to the next screen and waits for the door to open over it.
  void change_screen_and_settle() {
    run_until_screen_changes();
    run_frames(door_rest_frames);
  }
  static constexpr int door_rest_frames = 8;
};

TEST_F(GamePackTest, NewcomerPathFindsEveryAssetItNeeds) {
  date_ms = civil_to_ms(CivilTime{2024, 12, 30});
  set_load_progress_source([] { return LoadProgress{100, 100, true}; });
  start_game();
  run_frames();
  tap(on_screen("preloader")->clip("play_cl"));
  change_screen_and_settle();
  ASSERT_EQ(label(), "mem");
  EXPECT_EQ(on_screen("menu")->text_field("holy_cl.d_cl")->text(), "33");

  tap(on_screen("menu")->clip("clear_bt"));
  tap(on_screen("menu")->clip("play_bt"));
  change_screen_and_settle();
  ASSERT_EQ(label(), "comics_frame");
  run_frames(600);
  EXPECT_EQ(on_screen("comics")->current_frame(), 498);
  tap(on_screen("comics")->clip("play_bt"));
  change_screen_and_settle();
  ASSERT_EQ(label(), "comics2_frame");
  tap(on_screen("comics2")->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "map_frame");
  EXPECT_EQ(miss_count(), 0);
}

}  // namespace
}  // namespace mw::test
