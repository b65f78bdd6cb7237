/*
 * Checks the effect player on the null audio backend: sounds_f turns an id into a sound class,
 * plays it once and traces the id, and stop_f cuts the effect that player started last. The cases
 * observe this from outside, through the classes the backend was asked for, the trace and the
 * state of the channels. Channel numbers count up from 1 in each case, so the first effect is
 * found on channel 1 and the second on channel 2.
 */
#include "audio/load_sounds.h"

#include <gmock/gmock.h>

#include "audio/load_music.h"
#include "audio/sound_names.h"
#include "audio_test_env.h"

namespace mw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoadSoundsTest : public AudioTest {
 protected:
  // Channels are numbered from 1 on a fresh backend; the effects here stay below 10.
  int playing_count() const {
    int n = 0;
    for (int channel = 1; channel <= 10; ++channel) n += audio.is_playing(channel) ? 1 : 0;
    return n;
  }

  LoadSounds sounds;
};

struct EffectCase {
  int id;
  const char* sound_class;
  double volume;
  double start_ms;
};

class Effects : public LoadSoundsTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(Effects, PlayOnceWithTheirVolumeAndOffset) {
  const EffectCase& c = GetParam();
  sounds.sounds_f(c.id);

  EXPECT_THAT(requested, ElementsAre(c.sound_class));
  EXPECT_EQ(playing_count(), 1);
  EXPECT_DOUBLE_EQ(audio.channel_volume(1), c.volume);
  // Read before any frame has run, so the position is still the start offset: 150 ms for id 9, 0
  // for the others.
  EXPECT_EQ(audio.position_ms(1), c.start_ms);
  EXPECT_THAT(traced("sound"), ElementsAre(std::to_string(c.id)));
  // One full default pass, after which nothing may play, since effects do not loop.
  frames(60);
  EXPECT_EQ(playing_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Effects,
                         ::testing::Values(EffectCase{1, "win_zvuk", 0.7, 0}, EffectCase{2, "defeat_zvuk", 0.7, 0},
                                           EffectCase{3, "battle_zvuk", 0.7, 0},
                                           EffectCase{4, "cat_dead_zvuk", 1, 0},
                                           EffectCase{9, "got_ticket_zvuk", 1, 150},
                                           EffectCase{24, "attack_laser_zvuk", 0.6, 0},
                                           EffectCase{26, "attack_throw_zvuk", 1, 0},
                                           EffectCase{38, "Robot_crash_zvuk", 1, 0},
                                           EffectCase{42, "set_zvuk", 0.5, 0},
                                           EffectCase{47, "foxzilla_ray_zvuk", 0.6, 0},
                                           EffectCase{48, "bauzer_ball_zvuk", 0.6, 0},
                                           EffectCase{50, "Fox_big_zvuk", 1, 0},
                                           EffectCase{53, "submarine_zvuk", 1, 0},
                                           EffectCase{56, "power_zvuk", 1, 0},
                                           EffectCase{59, "hlop_zvuk", 1, 0}),
                         [](const auto& p) { return "id_" + std::to_string(p.param.id); });

class SilentIds : public LoadSoundsTest, public ::testing::WithParamInterface<int> {};

// Effect 4 is started first so that stop_f has something to cut. A silent id must not overwrite
// the remembered channel, or the effect would play on.
TEST_P(SilentIds, PlayNothingAndLeaveTheLastChannel) {
  sounds.sounds_f(4);
  requested.clear();
  trace_lines.clear();

  sounds.sounds_f(GetParam());

  EXPECT_THAT(requested, IsEmpty());
  EXPECT_THAT(traced("sound"), IsEmpty());
  EXPECT_EQ(playing_count(), 1);
  sounds.stop_f();
  EXPECT_EQ(playing_count(), 0);
}

// 25, 54 and 55 are gaps among the playable ids; the rest lie outside their range.
INSTANTIATE_TEST_SUITE_P(Cases, SilentIds, ::testing::Values(25, 54, 55, 0, -1, 60, 127));

TEST_F(LoadSoundsTest, EffectsOverlapAndStopCutsOnlyTheLast) {
  sounds.sounds_f(5);
  sounds.sounds_f(6);
  EXPECT_EQ(playing_count(), 2);
  sounds.stop_f();
  EXPECT_TRUE(audio.is_playing(1));
  EXPECT_FALSE(audio.is_playing(2));
}

// The last channel belongs to each player, not to the backend, so a player that has started
// nothing cuts neither the music nor the other player's effect.
TEST_F(LoadSoundsTest, StopWithNothingStartedLeavesOtherSoundsAlone) {
  Ref<LoadMusic> music = make<LoadMusic>();
  music->sounds_f(6);
  LoadSounds other;
  other.sounds_f(5);

  sounds.stop_f();

  EXPECT_EQ(playing_count(), 2);
}

TEST_F(LoadSoundsTest, EveryPlayableEffectIsInTheListOfEffectClasses) {
  // Runs past both ends of the playable ids. The lists are compared in order, so
  // effect_sound_classes() must follow ascending ids, and a new effect has to be added there as
  // well.
  for (int id = -1; id <= 130; ++id) sounds.sounds_f(id);
  EXPECT_EQ(requested, effect_sound_classes());
  for (const std::string& name : requested) EXPECT_THAT(name, ::testing::EndsWith("_zvuk"));
}

TEST_F(LoadSoundsTest, MusicClassesAreTheTracksInOrder) {
  Ref<LoadMusic> music = make<LoadMusic>();
  // Each request cuts the track before it, but its class has been recorded by then. The position
  // in the list is the track number less one, so "orc_music_zvuk" is track 3.
  for (int n = 1; n <= music_track_count; ++n) music->sounds_f(n);
  EXPECT_EQ(requested, music_sound_classes());
  EXPECT_THAT(requested, ElementsAre("map_music_zvuk", "elf_music_zvuk", "orc_music_zvuk", "menu_music_zvuk",
                                     "nec_music_zvuk", "dem_music_zvuk", "com_music_zvuk"));
}

}  // namespace
}  // namespace mw
