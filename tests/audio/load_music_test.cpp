/*
 * Checks how music players start, continue, loop, fade and mute tracks on the null audio backend.
 * Players share music_state(), where a track's can is the channel of its current pass and
 * load_zvuk is 0 while it plays and 1 when idle. The player hooked to a track when its pass ends
 * starts the next pass; with no hook the track goes idle. frames() drives all of this, since it
 * moves the clock, delivers end notices and runs the fade handlers. A pass lasts 60 frames unless
 * a case sets lengths_ms.
 */
#include "audio/load_music.h"

#include <gmock/gmock.h>

#include <limits>

#include "audio_test_env.h"

namespace mw {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The players are held by Ref so that a case can drop one, as a closing screen does, while a hook
// or a running fade still needs it.
class LoadMusicTest : public AudioTest {
 protected:
  Ref<LoadMusic> first = make<LoadMusic>();
  Ref<LoadMusic> second = make<LoadMusic>();
};

// The leaving screen unhooks its track; the next screen asks for a track 20 frames into it.
struct ScreenChange {
  const char* name;
  int first_track;
  // Ids outside 1 to 7, here 0 and 8, name no track and just stop what is playing.
  int next_request;
  bool continues;                        // the first track's pass goes on untouched
  std::vector<std::string> next_ops;     // what the next request traces
};

class MusicAcrossScreens : public LoadMusicTest, public ::testing::WithParamInterface<ScreenChange> {};

TEST_P(MusicAcrossScreens, SameTrackContinuesOtherRequestCuts) {
  const ScreenChange& c = GetParam();
  first->sounds_f(c.first_track);
  int old_pass = can(c.first_track);
  frames(20);
  first->stop_f();
  // Drops the start and unhook lines, so that only what the next request traces is compared.
  trace_lines.clear();

  second->sounds_f(c.next_request);

  EXPECT_THAT(traced("music"), ElementsAreArray(c.next_ops));
  EXPECT_EQ(audio.is_playing(old_pass), c.continues);
  if (c.continues) {
    EXPECT_EQ(can(c.first_track), old_pass);
    // 20 frames are a third of a second, so a position of about 333 ms shows that the pass was not
    // restarted.
    EXPECT_DOUBLE_EQ(audio.position_ms(old_pass), 20 * 1000.0 / 60);
  } else {
    EXPECT_EQ(load_zvuk(c.first_track), 1);
  }
  // track() gives null for ids 0 and 8, which have no new pass to look at.
  if (MusicTrack* next = music_state().track(c.next_request); next && !c.continues) {
    EXPECT_EQ(next->load_zvuk, 0);
    EXPECT_EQ(audio.position_ms(next->can), 0);
  }
  // No notice of a stopped pass ever arrives, and the continued one loops under the new player.
  frames(60);
  // For ids 0 and 8 no n matches, so all seven tracks must be idle.
  for (int n = 1; n <= music_track_count; ++n) {
    bool should_play = n == c.next_request;
    EXPECT_EQ(load_zvuk(n), should_play ? 0 : 1) << "track " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicAcrossScreens,
    ::testing::Values(ScreenChange{"map_to_wardrobe", 6, 6, true, {"continue 6"}},
                      ScreenChange{"map_to_level_run", 6, 2, false, {"stop 6", "start 2"}},
                      ScreenChange{"menu_to_map", 7, 6, false, {"stop 7", "start 6"}},
                      ScreenChange{"map_to_menu", 6, 7, false, {"stop 6", "start 7"}},
                      ScreenChange{"id_0_stops_all", 6, 0, false, {"stop 6"}},
                      ScreenChange{"id_8_stops_all", 4, 8, false, {"stop 4"}}),
    CaseName());

TEST_F(LoadMusicTest, HookedPassLoopsFromTheStartAndKeepsItsPlayerAlive) {
  first->sounds_f(6);
  int pass = can(6);
  // Kept only to compare identity with the hook after the Ref is dropped.
  LoadMusic* player = first.get();
  first = nullptr;  // the screen is gone; the hook holds the player

  frames(60);  // the pass ends on frame 60

  EXPECT_FALSE(audio.is_playing(pass));
  EXPECT_NE(can(6), pass);
  EXPECT_TRUE(audio.is_playing(can(6)));
  EXPECT_EQ(audio.channel_volume(can(6)), 1);
  // The clock moves before the end notice is delivered, so the pass that starts on frame 60 has
  // not advanced yet.
  EXPECT_EQ(audio.position_ms(can(6)), 0);
  EXPECT_TRUE(music_state().track(6)->hook.hooked_by(player));
  EXPECT_THAT(traced("music"), ElementsAreArray({"start 6", "loop 6"}));
}

// stop_f only takes the hook away: the pass plays on to its end, and it is the end notice that
// marks the track idle and clears its channel.
TEST_F(LoadMusicTest, UnhookedPassEndsIdleAndTheNextRequestStartsAnew) {
  first->sounds_f(2);
  first->stop_f();
  frames(60);

  EXPECT_EQ(load_zvuk(2), 1);
  EXPECT_EQ(can(2), 0);

  second->sounds_f(2);
  EXPECT_EQ(load_zvuk(2), 0);
  EXPECT_EQ(audio.position_ms(can(2)), 0);
  EXPECT_THAT(traced("music"), ElementsAreArray({"start 2", "unhook 2", "end 2", "start 2"}));
}

TEST_F(LoadMusicTest, PlayerThatHooksBeforeThePassEndsTakesTheLoopOver) {
  first->sounds_f(4);
  first->stop_f();
  frames(30);
  second->sounds_f(4);
  // Frame 61 in all, one past the end of the first pass, so the pass now playing was started by
  // the second player.
  frames(31);
  int looped = can(4);
  EXPECT_TRUE(music_state().track(4)->hook.hooked_by(second.get()));
  frames(60);
  EXPECT_NE(can(4), looped);
  EXPECT_TRUE(audio.is_playing(can(4)));
}

// The second request continues the running pass and takes over its hook. If both players looped
// the track, two passes would be playing after frame 60.
TEST_F(LoadMusicTest, TwoPlayersOnOneTrackLoopItOnePassAtATime) {
  first->sounds_f(6);
  second->sounds_f(6);
  frames(61);
  int playing = 0;
  for (int channel = 1; channel <= 10; ++channel) playing += audio.is_playing(channel) ? 1 : 0;
  EXPECT_EQ(playing, 1);
  first->stop_f();  // no longer the player that loops it
  EXPECT_TRUE(music_state().track(6)->hook.hooked_by(second.get()));
}

TEST_F(LoadMusicTest, DeleteMusicStopsEveryTrackForGood) {
  first->sounds_f(6);
  int pass = can(6);
  frames(10);
  first->delete_music();
  EXPECT_EQ(load_zvuk(6), 1);
  EXPECT_FALSE(audio.is_playing(pass));
  // Long enough for two passes to end. The trace has no "end 6", because a deleted pass sends no
  // notice that could loop it.
  frames(120);
  EXPECT_EQ(load_zvuk(6), 1);
  EXPECT_THAT(traced("music"), ElementsAreArray({"start 6", "delete 6"}));
}

// The steps follow from t: 0.1 comes on frame t - 100 and each further tenth 10 frames later, so
// full volume comes on t - 10. For 300 that is frames 200 and 290.
struct FadeCase {
  int t;
  int first_audible;  // frame that brings 0.1
  int full;           // frame that brings 1 and ends the fade
};

class FadeIn : public LoadMusicTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeIn, StepsUpByTenthsInTheLastHundredFrames) {
  const FadeCase& c = GetParam();
  // A pass of a minute outlasts the fade, so no loop resets the volume midway.
  lengths_ms["orc_music_zvuk"] = 60000;
  first->sounds_f(3);
  first->up_f(3, c.t);
  int pass = can(3);
  EXPECT_EQ(audio.channel_volume(pass), 0);

  frames(c.first_audible - 1);
  EXPECT_EQ(audio.channel_volume(pass), 0);
  frames(1);
  EXPECT_DOUBLE_EQ(audio.channel_volume(pass), 0.1);
  frames(9);
  EXPECT_DOUBLE_EQ(audio.channel_volume(pass), 0.1);
  frames(1);
  EXPECT_DOUBLE_EQ(audio.channel_volume(pass), 0.2);
  // Stops one frame short of full volume: for t = 300 the fade is at frame 210, and 79 more frames
  // bring it to 289, still at 0.9.
  frames(c.full - c.first_audible - 11);
  EXPECT_DOUBLE_EQ(audio.channel_volume(pass), 0.9);
  frames(1);
  // Compared exactly: ten additions of 0.1 in doubles fall just short of 1, so the last step must
  // land on 1 itself.
  EXPECT_EQ(audio.channel_volume(pass), 1);
  EXPECT_FALSE(has_frame_handler(first.get(), &LoadMusic::up_go_f));
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeIn, ::testing::Values(FadeCase{300, 200, 290}, FadeCase{180, 80, 170}));

TEST_F(LoadMusicTest, ShortOrNegativeFadesEndAtFullVolumeOnTheirFirstFrame) {
  lengths_ms["orc_music_zvuk"] = 60000;
  // For 11 the rule t - 10 gives frame 1; smaller values would be full before the first frame and
  // finish there too. With the smallest int, a plain subtraction from t would overflow.
  for (int t : {11, 10, 1, 0, -5, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(t);
    Ref<LoadMusic> player = make<LoadMusic>();
    player->sounds_f(3);
    player->up_f(3, t);
    EXPECT_EQ(audio.channel_volume(can(3)), 0);
    frames(1);
    EXPECT_EQ(audio.channel_volume(can(3)), 1);
    EXPECT_FALSE(has_frame_handler(player.get(), &LoadMusic::up_go_f));
    // Without this the next round would continue the same pass at full volume instead of starting
    // one.
    player->delete_music();
  }
}

TEST_F(LoadMusicTest, FadeRunsOnAfterItsScreenHasGone) {
  lengths_ms["orc_music_zvuk"] = 60000;
  first->sounds_f(3);
  first->up_f(3, 180);
  first->stop_f();
  // Neither the hook nor this Ref holds the player now, so the fade itself has to keep it until
  // frame 170.
  first = nullptr;
  frames(170);
  EXPECT_EQ(audio.channel_volume(can(3)), 1);
}

// A fade-in of track 3 over 300 frames is at 0.2 (frame 210) when its pass is ended: by
// another player at once, or by the pass's own end on frame 216.
struct FadeInterruption {
  const char* name;
  void (*interrupt)(LoadMusic& other);
  // 1 where the pass is already gone at the fade's next step; 6 where it ends by itself, as 3600
  // ms are 216 frames and 210 have passed.
  int frames_to_end;
};

class FadeOfAnEndedPass : public LoadMusicTest, public ::testing::WithParamInterface<FadeInterruption> {};

TEST_P(FadeOfAnEndedPass, EndsWithoutTouchingTheNewPass) {
  const FadeInterruption& c = GetParam();
  lengths_ms["orc_music_zvuk"] = 3600;
  first->sounds_f(3);
  first->up_f(3, 300);
  frames(210);
  ASSERT_DOUBLE_EQ(audio.channel_volume(can(3)), 0.2);

  c.interrupt(*second);
  frames(c.frames_to_end);
  EXPECT_FALSE(has_frame_handler(first.get(), &LoadMusic::up_go_f));
  // Track 3 is idle when another track cut it. Otherwise a new pass plays at full volume, and 100
  // more frames reach beyond frame 290, where the old fade would have finished.
  if (load_zvuk(3) == 0) {
    EXPECT_EQ(audio.channel_volume(can(3)), 1);
    frames(100);
    EXPECT_EQ(audio.channel_volume(can(3)), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeOfAnEndedPass,
                         ::testing::Values(FadeInterruption{"deleted_and_restarted",
                                                            [](LoadMusic& other) {
                                                              other.delete_music();
                                                              other.sounds_f(3);
                                                            },
                                                            1},
                                           FadeInterruption{"cut_by_another_track",
                                                            [](LoadMusic& other) { other.sounds_f(6); }, 1},
                                           FadeInterruption{"looped", [](LoadMusic&) {}, 6}),
                         CaseName());

TEST_F(LoadMusicTest, FadeOfAnIdleTrackDoesNothing) {
  first->up_f(2, 180);
  EXPECT_FALSE(has_frame_handler(first.get(), &LoadMusic::up_go_f));
  EXPECT_THAT(traced("music"), IsEmpty());
}

TEST_F(LoadMusicTest, NewRequestEndsThePlayersFadeAndLeavesTheVolume) {
  lengths_ms["elf_music_zvuk"] = 60000;
  first->sounds_f(2);
  first->up_f(2, 180);
  // The fade is at 0.2 on frame 90. Repeating the request keeps the pass but drops the fade, so
  // the volume stays there well past frame 170.
  frames(90);
  first->sounds_f(2);
  frames(100);
  EXPECT_DOUBLE_EQ(audio.channel_volume(can(2)), 0.2);
}

struct MuteCase {
  int track;
  double paused_volume;
};

class PauseAndPlay : public LoadMusicTest, public ::testing::WithParamInterface<MuteCase> {};

// Pausing sets the volume of tracks 2, 3 and 4 to 0 and leaves the others at 1; it does not stop
// the pass, so its channel can be checked throughout.
TEST_P(PauseAndPlay, MuteOnlyTheLevelTracks) {
  const MuteCase& c = GetParam();
  first->sounds_f(c.track);
  first->pause_f();
  EXPECT_EQ(audio.channel_volume(can(c.track)), c.paused_volume);
  first->play_f();
  EXPECT_EQ(audio.channel_volume(can(c.track)), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseAndPlay,
                         ::testing::Values(MuteCase{1, 1}, MuteCase{2, 0}, MuteCase{3, 0}, MuteCase{4, 0},
                                           MuteCase{5, 1}, MuteCase{6, 1}, MuteCase{7, 1}));

TEST_F(LoadMusicTest, MutedTrackStaysMutedWhenAskedForAgainUntilItsNextPass) {
  first->sounds_f(3);
  first->pause_f();
  second->sounds_f(3);
  EXPECT_EQ(audio.channel_volume(can(3)), 0);
  // The muted pass still runs its 60 frames, and the loop that follows starts at full volume.
  frames(60);
  EXPECT_EQ(audio.channel_volume(can(3)), 1);
}

}  // namespace
}  // namespace mw
