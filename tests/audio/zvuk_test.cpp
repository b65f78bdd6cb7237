/*
 * Drives the sound toggle through whole fades, one frame at a time, and checks the mixer's volume
 * after each. A test makes a toggle, clicks it by sending an event straight to it, then runs
 * frames and compares the mixer with `lev_sound`. The fade's state sits in `music_state()` and not
 * in a toggle, so a fade outlives the toggle that began it and another toggle can turn it round. A
 * silent start has to be set up before the toggle is made, because a toggle's frame is checked as
 * soon as it exists.
 */
#include "audio/zvuk.h"

#include <gmock/gmock.h>

#include <memory>

#include "audio/load_music.h"
#include "audio_test_env.h"
#include "platform/display/event.h"

namespace mw {
namespace {

class ZvukTest : public AudioTest {
 protected:
  // The toggle's symbol needs two frames: frame 1 is shown with the sound on and frame 2 with it
  // off.
  void SetUp() override {
    AudioTest::SetUp();
    auto pack = std::make_shared<AssetPack>();
    Symbol toggle;
    toggle.name = "Zvuk";
    toggle.total_frames = 2;
    pack->symbols.emplace(toggle.name, toggle);
    runtime::set_pack(pack);
  }

  void TearDown() override {
    AudioTest::TearDown();
    runtime::set_pack(nullptr);
  }

  static void click(Zvuk& toggle) {
    Event e(event::click);
    toggle.notify(e);
  }

  // Sets the flag, the stored level and the mixer together, so that the three agree when the
  // toggle is made.
  void start_silent() {
    music_state().zvukReg = false;
    music_state().lev_sound = 0;
    audio.set_master_volume(0);
  }

  // Runs one frame and expects the mixer volume it brings, the same in `lev_sound`.
  void expect_frame(double volume) {
    frames(1);
    // The comparison is exact, so each volume must be the very double the literal gives; adding or
    // subtracting 0.05 again and again without rounding would drift away from it.
    EXPECT_EQ(audio.master_volume(), volume);
    EXPECT_EQ(music_state().lev_sound, volume);
  }
};

struct FadeCase {
  const char* name;
  bool sound_on;
  int frame_after_click;
  // The last step is a double one: 18 frames lead from 0.95 to 0.1, and the 19th goes straight to
  // 0, leaving out 0.05. Upwards, 0.9 is followed by 1.
  std::vector<double> volumes;  // one a frame, the fade's last frame last
};

class ToggleFade : public ZvukTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ToggleFade, TakesNineteenFramesInTwoDecimalSteps) {
  const FadeCase& c = GetParam();
  if (!c.sound_on) start_silent();
  Ref<Zvuk> toggle = make<Zvuk>();
  EXPECT_EQ(toggle->current_frame(), c.sound_on ? 1 : 2);

  click(*toggle);

  EXPECT_EQ(toggle->current_frame(), c.frame_after_click);
  EXPECT_EQ(music_state().zvukReg, !c.sound_on);
  for (double volume : c.volumes) {
    // Read before each frame, so the flag must stay 1 right up to the frame that ends the fade.
    EXPECT_EQ(music_state().SoundMixer_work, 1);
    expect_frame(volume);
  }
  EXPECT_EQ(music_state().SoundMixer_work, 0);
  frames(10);
  EXPECT_EQ(audio.master_volume(), c.volumes.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleFade,
    ::testing::Values(FadeCase{"down",
                               true,
                               2,
                               {0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45, 0.4, 0.35, 0.3, 0.25,
                                0.2, 0.15, 0.1, 0}},
                      FadeCase{"up",
                               false,
                               1,
                               {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75,
                                0.8, 0.85, 0.9, 1}}),
    CaseName());

struct ReversalCase {
  const char* name;
  bool sound_on;
  int frames_before;
  double reached;
  // Starts one step back from `reached`: after five frames down, at 0.75, the way back is 0.8,
  // 0.85, 0.9 and 1.
  std::vector<double> back;  // the reversed fade, one volume a frame
};

class ToggleReversal : public ZvukTest, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(ToggleReversal, SecondClickReversesFromTheVolumeReached) {
  const ReversalCase& c = GetParam();
  if (!c.sound_on) start_silent();
  Ref<Zvuk> toggle = make<Zvuk>();
  click(*toggle);
  frames(c.frames_before);
  ASSERT_EQ(audio.master_volume(), c.reached);

  click(*toggle);

  EXPECT_EQ(toggle->current_frame(), c.sound_on ? 1 : 2);
  for (double volume : c.back) expect_frame(volume);
  EXPECT_EQ(music_state().SoundMixer_work, 0);
  // Twenty frames are longer than a whole fade, so a first fade still running beside the second
  // would show here.
  frames(20);
  EXPECT_EQ(audio.master_volume(), c.back.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleReversal,
    ::testing::Values(ReversalCase{"down_after_1_frame", true, 1, 0.95, {1}},
                      ReversalCase{"down_after_5_frames", true, 5, 0.75, {0.8, 0.85, 0.9, 1}},
                      ReversalCase{"down_after_18_frames",
                                   true,
                                   18,
                                   0.1,
                                   {0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85,
                                    0.9, 1}},
                      ReversalCase{"up_after_6_frames", false, 6, 0.3, {0.25, 0.2, 0.15, 0.1, 0}}),
    CaseName());

TEST_F(ZvukTest, FadeGoesOnAfterItsScreenHasGoneAndTheNextToggleShowsSilence) {
  Ref<Zvuk> toggle = make<Zvuk>();
  click(*toggle);
  toggle = nullptr;
  frames(19);
  EXPECT_EQ(audio.master_volume(), 0);

  Ref<Zvuk> next = make<Zvuk>();
  EXPECT_EQ(next->current_frame(), 2);
  Ref<LoadMusic> music = make<LoadMusic>();
  music->sounds_f(6);
  EXPECT_EQ(audio.effective_volume(music_state().track(6)->can), 0);
}

TEST_F(ZvukTest, ClickOnTheNextScreensToggleReversesTheOneFade) {
  Ref<Zvuk> leaving = make<Zvuk>();
  click(*leaving);
  frames(5);
  Ref<Zvuk> next = make<Zvuk>();
  // The toggle shows the sound as off while the volume is still at 0.75: its frame follows the
  // choice made and not the level reached.
  EXPECT_EQ(next->current_frame(), 2);

  click(*next);

  for (double volume : {0.8, 0.85, 0.9, 1.0}) expect_frame(volume);
  frames(30);
  EXPECT_EQ(audio.master_volume(), 1);
  EXPECT_EQ(music_state().SoundMixer_work, 0);
}

}  // namespace
}  // namespace mw
