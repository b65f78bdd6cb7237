// The end pause and the end picture on the main timeline of the shell's test pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/load_music.h"
#include "platform/display/frame_handlers.h"
#include "platform/display/runtime.h"
#include "platform/pack/asset_pack_loader.h"
#include "shell/ending_art.h"
#include "shell/ending_to.h"
#include "shell/shell_classes.h"
#include "shell_fixture.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

// The end pause starts on main timeline frame 170 and the end picture ten frames later, on 180.
constexpr int to_frame = 170, art_frame = 180;

// The shell's pack (the cat figure is in it) with the two end screens on "to_frame" and
// "art_frame".
AssetPack ending_pack() {
  AssetPack pack = make_shell_pack();
  add_symbol(pack, "to_screen", 1, "To");
  add_symbol(pack, "ray", 120);
  Symbol& rays = add_symbol(pack, "rays_clip", 1);
  for (int r = 1; r <= 12; ++r) add_layer(rays, "ray", "ray_" + std::to_string(r));

  Symbol& art = add_symbol(pack, "art_screen", 1, "Art");
  add_layer(art, "rays_clip", "rays");
  for (int c = 1; c <= 4; ++c) add_layer(art, "cat_vaz", "cat" + std::to_string(c) + "_cl", 100.0 * c, 300);
  add_layer(art, "button", "play_bt", 600, 450);

  Symbol& main = pack.symbols["Main"];
  main.labels.emplace_back("to_frame", to_frame);
  main.labels.emplace_back("art_frame", art_frame);
  // The new labels are appended at the end, so the list is put back in frame order; the stable
  // sort keeps labels that share a frame in their given order.
  std::stable_sort(main.labels.begin(), main.labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
  auto screens =
      std::find_if(main.layers.begin(), main.layers.end(), [](const Layer& l) { return l.name == "screens"; });
  // Relies on the shell pack having a layer named "screens". Both screens take the instance name
  // "screen".
  screens->keyframes.push_back(key(to_frame, 10, place("to_screen", "screen")));
  screens->keyframes.push_back(key(art_frame, 10, place("art_screen", "screen")));
  return pack;
}

class EndingScreensTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The base fixture must run first: this pack then takes the place of the one it set up, and
    // the classes are registered against the new pack.
    install(ending_pack());
    register_shell_classes();
  }
  // The path goes from the cat through its pose clip cat1 to the figure cat2 inside it.
  Ref<MovieClip> figure_of_cat(int c) { return screen()->clip("cat" + std::to_string(c) + "_cl.cat1.cat2"); }
};

// The door still rests on frame 1 after 150 frames and stands on 2 one frame later. The pause is
// held in a local reference so that its handlers and count can be checked once the screen has
// gone.
TEST_F(EndingScreensTest, EndPauseStopsTheMusicAndOpensTheDoorOnItsFrame151) {
  // Starts music first, so that the silence checked below is the end pause's doing.
  make<LoadMusic>()->sounds_f(6);
  show("to_frame");
  Ref<To> to = ref_cast<To>(screen());
  ASSERT_TRUE(to);
  EXPECT_FALSE(audio->sounding("dem_music_zvuk"));
  run_frames(150);
  EXPECT_EQ(door()->current_frame(), 1);
  run_frames(1);
  EXPECT_EQ(door()->current_frame(), 2);
  run_until_screen_changes();
  EXPECT_EQ(label(), "art_frame");
  EXPECT_EQ(door()->current_frame(), 6);
  EXPECT_TRUE(ref_cast<Art>(screen()));
  EXPECT_FALSE(has_frame_handler(to.get(), &To::time_f));
  EXPECT_FALSE(has_frame_handler(to.get(), &To::go_art_f));
  EXPECT_EQ(to->ref_count(), 1) << "something still holds the end pause";
  EXPECT_EQ(miss_count(), 0);
}

// Save keys count cats from 0 and the screen from 1, so cat 3 reads the cat2 and cat_2 keys. A
// superset shows frame 229 + id on all layers: 12 gives 241 and 31 gives 260, and cat 1's head 3
// is covered by it. Without a superset a part shows id + 1, so 5, 6, 7 give 6, 7, 8, and a cat
// with no parts shows the bare frame 1.
TEST_F(EndingScreensTest, EndPictureShowsTheSquadInWhatItWears) {
  save().set("cat0_set_2", 12);
  save().set("cat_0_head", 3);
  save().set("cat1_set_2", 0);
  save().set("cat2_set_2", 0);
  save().set("cat_2_head", 5);
  save().set("cat_2_body", 6);
  save().set("cat_2_hand", 7);
  save().set("cat3_set_2", 31);
  show("art_frame");
  struct Expected {
    int head, body, hand;
  };
  const Expected expected[] = {{241, 241, 241}, {1, 1, 1}, {6, 7, 8}, {260, 260, 260}};
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    Ref<MovieClip> cat = screen()->clip("cat" + std::to_string(c) + "_cl");
    EXPECT_EQ(cat->current_frame(), 1);
    // Each cat has a pose of its own, frames 65 to 68.
    EXPECT_EQ(cat->clip("cat1")->current_frame(), 64 + c);
    Ref<MovieClip> f = figure_of_cat(c);
    EXPECT_EQ(f->clip("tail_cl")->current_frame(), c);
    const Expected& e = expected[c - 1];
    EXPECT_EQ(f->clip("head_cl.h2")->current_frame(), e.head);
    EXPECT_EQ(f->clip("cloak_cl")->current_frame(), e.body);
    EXPECT_EQ(f->clip("hand_r_cl.s2")->current_frame(), e.hand);
  }
  EXPECT_TRUE(audio->sounding("map_music_zvuk"));
  EXPECT_EQ(miss_count(), 0);
}

// The starting frames are spread over 2 to 101, so the test checks the range and that the twelve
// rays do not all share one frame, without expecting particular values.
TEST_F(EndingScreensTest, RaysMoveOutOfStepFromFrames2To101) {
  show("art_frame");
  std::vector<int> starts;
  for (int r = 1; r <= 12; ++r) {
    Ref<MovieClip> ray = screen()->clip("rays.ray_" + std::to_string(r));
    EXPECT_TRUE(ray->is_playing());
    EXPECT_GE(ray->current_frame(), 2);
    EXPECT_LE(ray->current_frame(), 101);
    starts.push_back(ray->current_frame());
  }
  std::sort(starts.begin(), starts.end());
  // std::unique only drops neighbouring duplicates, hence the sort before it.
  EXPECT_GT(std::unique(starts.begin(), starts.end()) - starts.begin(), 1);
  const int first = screen()->clip("rays.ray_1")->current_frame();
  run_frames(1);
  // A ray has 120 frames, so even one starting on 101 steps to 102 without wrapping round.
  EXPECT_EQ(screen()->clip("rays.ray_1")->current_frame(), first + 1);
}

// Leaving the picture must remove its click listener and its frame handler; the count of 1 is the
// local reference alone.
TEST_F(EndingScreensTest, PlayGoesBackToTheMenu) {
  show("art_frame");
  Ref<Art> art = ref_cast<Art>(screen());
  tap(art->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
  EXPECT_FALSE(art->clip("play_bt")->has_event_listener(event::click, art.get(), &Art::click_f));
  EXPECT_FALSE(has_frame_handler(art.get(), &Art::go_to_menu_f));
  EXPECT_EQ(art->ref_count(), 1) << "something still holds the end picture";
  // The music is checked one frame after the menu appears.
  run_frames(1);
  EXPECT_FALSE(audio->sounding("map_music_zvuk"));
}

// The generated game pack carries what the end screens look up.
class EndingScreensGamePackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Replaces the base fixture's pack with the generated one, so a symbol or instance name absent
    // there shows up as a miss.
    runtime::set_pack(std::make_shared<const AssetPack>(load_asset_pack(MEWRANCE_GAME_PACK)));
    register_shell_classes();
  }
};

TEST_F(EndingScreensGamePackTest, FromTheEndPauseThroughTheEndPictureToTheMenu) {
  save().set("cat2_set_2", 7);
  show("to_frame");
  // The same 151 frames as in the test above, after which the door is running.
  run_frames(151);
  run_until_screen_changes();
  ASSERT_EQ(label(), "art_frame");
  // The generated pack names this instance "art", where the small test pack calls it "screen".
  Ref<MovieClip> art = main->clip("art");
  // Superset 7 of the third cat: 229 + 7 = 236.
  EXPECT_EQ(art->clip("cat3_cl.cat1.cat2.cloak_cl")->current_frame(), 236);
  run_frames(10);
  tap(art->clip("play_bt"));
  run_until_screen_changes();
  EXPECT_EQ(label(), "mem");
  EXPECT_EQ(miss_count(), 0);
}

}  // namespace
}  // namespace mw::test
