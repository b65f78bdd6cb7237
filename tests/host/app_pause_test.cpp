// The app's pause: stops and resumes at the frame rates the game uses, and what they keep.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/app_pause.h"
#include "host_fixture.h"
#include "platform/display/app_lifecycle.h"
#include "platform/null/audio_null.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

struct PauseCase {
  std::string name;
  double frame_rate;               // the stage's rate before the steps
  double volume;                   // the mixer's volume before the steps
  // Empty means that the key is absent from the store, which differs from a kept 0.
  std::optional<double> kept;      // "volume" in "soundMgr" before the steps
  std::string steps;               // S = deactivate, R = activate
  double frame_rate_after;
  double volume_after;
  std::optional<double> kept_after;
};

class AppPauseTest : public HostFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AppPauseTest, KeepsAndGivesBackTheVolume) {
  const PauseCase& c = GetParam();
  NullAudio audio([](std::string_view) { return nullptr; });
  // Takes no part in the steps by name: the two notify functions are free functions, and the pause
  // hears them for as long as it exists.
  host::AppPause pause(*stage, audio, sound_mgr);
  stage->set_frame_rate(c.frame_rate);
  audio.set_master_volume(c.volume);
  // Set after the pause is built, so the store has to be read at the step itself and not in the
  // constructor.
  if (c.kept) sound_mgr.set("volume", *c.kept);
  // Any letter but S counts as a resume.
  for (char step : c.steps) step == 'S' ? notify_app_deactivate() : notify_app_activate();
  EXPECT_EQ(stage->frame_rate(), c.frame_rate_after);
  EXPECT_EQ(audio.master_volume(), c.volume_after);
  EXPECT_EQ(sound_mgr.get("volume"), c.kept_after);
}

// A stop at rate 0 keeps nothing. In "SSR" the first stop keeps 0.45 and silences the mixer; if
// the second also kept the volume, 0 would replace 0.45 and the resume would bring silence. A stop
// at any other rate here replaces an older value, so a kept 1 gives way to a mixer at 0. The clamp
// applies to the mixer alone: 7 becomes 1 there and stays 7 in the store.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppPauseTest,
    ::testing::Values(
        PauseCase{"stop_at_60_keeps_the_volume", 60, 0.45, std::nullopt, "S", 0, 0, 0.45},
        PauseCase{"resume_gives_it_back", 60, 0.45, std::nullopt, "SR", 60, 0.45, 0.45},
        PauseCase{"second_stop_keeps_the_first_volume", 60, 0.45, std::nullopt, "SSR", 60, 0.45, 0.45},
        PauseCase{"sound_switched_off_stays_off", 60, 0, 1.0, "SR", 60, 0, 0},
        PauseCase{"stop_in_slow_motion_still_keeps_the_volume", 20, 0.7, std::nullopt, "SR", 60, 0.7, 0.7},
        PauseCase{"stop_in_the_portal_splash_too", 40, 0.7, 0.2, "SR", 60, 0.7, 0.7},
        PauseCase{"resume_before_any_stop_changes_no_volume", 60, 0.3, std::nullopt, "R", 60, 0.3, std::nullopt},
        PauseCase{"resume_ends_the_slow_motion", 20, 0.3, std::nullopt, "R", 60, 0.3, std::nullopt},
        PauseCase{"a_kept_volume_out_of_range_is_clamped", 0, 0.3, 7.0, "R", 60, 1, 7.0}),
    CaseName());

TEST_F(HostFixture, PauseAndResumeLogTheKeptVolumeAndTheRate) {
  NullAudio audio([](std::string_view) { return nullptr; });
  host::AppPause pause(*stage, audio, sound_mgr);
  // A rate of 0 makes the first stop look like a repeated one: it finds no kept volume, logs
  // "undefined" and saves nothing.
  stage->set_frame_rate(0);
  notify_app_deactivate();
  audio.set_master_volume(0.5);
  stage->set_frame_rate(60);
  notify_app_deactivate();
  notify_app_activate();
  // The rate in each line is the one after the step: 0 for a stop, 60 for a resume.
  EXPECT_EQ(logs("veltoTag "), (std::vector<std::string>{"veltoTag  pauseundefined  0", "veltoTag  pause0.5  0",
                                                        "veltoTag Resume0.5  60"}));
  EXPECT_EQ(trace.of_kind("save").size(), 1u) << "flushed at the stop that kept a volume";
}

}  // namespace
}  // namespace mw::test
