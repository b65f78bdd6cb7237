/*
 * Drives a headless audio backend by hand and checks when passes end, where they stand and how
 * loud they are. The fixture registers sounds in a map that the backend reads through a lookup
 * function. A test starts a pass with play(), and run() then moves the clock and drains the main
 * queue, which delivers completion notices into a list. Those two steps are separate, so a test
 * can also act between the end of a pass and its notice. The expected numbers rest on 60 ticks per
 * second.
 */
#include "platform/null/audio_null.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/main_queue.h"

namespace mw {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

class NullAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_queue().drain();  // nothing left over from another test
    audio.set_completion_handler([this](int channel) { completed.push_back(channel); });
  }

  // Adds a sound "s<length>" and returns its class name.
  std::string sound(double length_ms) {
    // Numbered by how many sounds exist already, s0 then s1, so two sounds of equal length get
    // different names.
    std::string name = "s" + std::to_string(sounds.size());
    sounds[name] = SoundInfo{name + ".wav", length_ms};
    return name;
  }

  // One loop tick as the frame loop runs it: the audio clock moves, then the queue drains.
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      audio.tick();
      main_queue().drain();
    }
  }

  // The tick (1-based) on which the channel's completion arrives, or 0 within max_ticks.
  int completion_tick(int channel, int max_ticks) {
    // Counts from the call, not from play(). The list is not cleared here, so a channel already
    // reported would give 1; callers pass one whose notice is still to come.
    for (int t = 1; t <= max_ticks; ++t) {
      run(1);
      for (int c : completed)
        if (c == channel) return t;
    }
    return 0;
  }

  SoundLookup lookup() {
    // Reads the map when called, so sounds added after the backend was built are found. Map nodes
    // do not move, so the returned pointer survives later additions.
    return [this](std::string_view name) -> const SoundInfo* {
      auto it = sounds.find(name);
      return it == sounds.end() ? nullptr : &it->second;
    };
  }

  std::map<std::string, SoundInfo, std::less<>> sounds;
  NullAudio audio{lookup()};
  std::vector<int> completed;
};

struct CompletionCase {
  const char* what;
  double length_ms;
  double start_ms;
  int tick;  // the tick on which the pass completes
};

// A tick is 1000/60 ms, so 100 ms takes exactly 6 ticks and 101 ms needs a seventh. Starting 500
// ms into a 1000 ms sound leaves 30. A pass with nothing left to play still lasts until the first
// tick: play() returns a live channel and the notice comes later.
TEST_F(NullAudioTest, PassCompletesOnTheTickItsLengthIsReached) {
  const CompletionCase cases[] = {
      {"one second", 1000, 0, 60},
      {"whole ticks", 100, 0, 6},
      {"just over whole ticks", 101, 0, 7},
      {"half way in", 1000, 500, 30},
      {"offset at the end", 1000, 1000, 1},
      {"offset past the end", 1000, 5000, 1},
      {"infinite offset", 1000, inf, 1},
      {"negative offset plays from the start", 1000, -250, 60},
      {"NaN offset plays from the start", 1000, nan, 60},
      {"empty sound", 0, 0, 1},
      {"NaN length plays as empty", nan, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    completed.clear();
    int channel = audio.play(sound(c.length_ms), c.start_ms, 1);
    ASSERT_GT(channel, 0);
    run(c.tick - 1);
    EXPECT_TRUE(audio.is_playing(channel));
    EXPECT_TRUE(completed.empty());
    run(1);
    EXPECT_FALSE(audio.is_playing(channel));
    EXPECT_EQ(completed, std::vector<int>{channel});
    // Two more seconds of ticks would bring out a repeated notice.
    run(120);
    EXPECT_EQ(completed, std::vector<int>{channel}) << "one notice per pass";
  }
}

// Three ticks are 50 ms, and 150 ms plus six ticks gives 250. An offset of 5000 is held at the
// length, 1000. The last case starts from 0 despite its -10, has ended after 60 ticks, and an
// ended pass reports position 0.
TEST_F(NullAudioTest, PositionCountsFromTheOffsetAndStopsAtTheLength) {
  struct Case {
    double start_ms;
    int ticks;
    double position_ms;
  };
  const Case cases[] = {{0, 0, 0}, {0, 3, 50}, {150, 0, 150}, {150, 6, 250}, {5000, 0, 1000}, {-10, 60, 0}};
  std::string name = sound(1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start_ms << " ticks " << c.ticks);
    int channel = audio.play(name, c.start_ms, 1);
    run(c.ticks);
    EXPECT_DOUBLE_EQ(audio.position_ms(channel), c.position_ms);
    audio.stop(channel);
  }
}

// In the last case 60 ticks pass without a drain, so the notice is already queued when stop() is
// called. The drains in run(120) must then deliver nothing, which means stop() has to cancel a
// queued notice too.
TEST_F(NullAudioTest, StoppedPassNeverReportsCompletion) {
  struct Case {
    const char* what;
    int ticks_before_stop;
    bool drain_before_stop;
  };
  const Case cases[] = {
      {"stopped at once", 0, true},
      {"stopped half way", 30, true},
      {"stopped on its last tick", 59, true},
      // The pass ended by itself, but stop() comes before its notice is delivered.
      {"stopped while its notice is queued", 60, false},
  };
  std::string name = sound(1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    completed.clear();
    int channel = audio.play(name, 0, 1);
    for (int i = 0; i < c.ticks_before_stop; ++i) {
      audio.tick();
      if (c.drain_before_stop) main_queue().drain();
    }
    audio.stop(channel);
    EXPECT_FALSE(audio.is_playing(channel));
    EXPECT_EQ(audio.position_ms(channel), 0);
    run(120);
    EXPECT_TRUE(completed.empty());
  }
}

// Both volumes are held to 0..1 before they are multiplied, with NaN counting as 0: channel 2 acts
// as 1, and master 3 leaves 0.6 unchanged. The volume is given once to play() and once through
// set_channel_volume(), and both ways must agree.
TEST_F(NullAudioTest, MasterVolumeAppliesOverChannelVolume) {
  struct Case {
    double channel;
    double master;
    double effective;
  };
  const Case cases[] = {
      {1, 1, 1},     {0.5, 1, 0.5}, {0.5, 0.5, 0.25}, {0.7, 0, 0},
      {2, 1, 1},     {-1, 1, 0},    {nan, 1, 0},      {0.6, nan, 0},
      {0.6, 3, 0.6},
  };
  std::string name = sound(1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "channel " << c.channel << " master " << c.master);
    audio.set_master_volume(1);
    int at_play = audio.play(name, 0, c.channel);
    int set_later = audio.play(name, 0, 1);
    audio.set_channel_volume(set_later, c.channel);
    audio.set_master_volume(c.master);
    for (int channel : {at_play, set_later}) {
      EXPECT_DOUBLE_EQ(audio.effective_volume(channel), c.effective);
      // Holds only if the getters return the limited values and not the ones passed in.
      EXPECT_DOUBLE_EQ(audio.channel_volume(channel) * audio.master_volume(), c.effective);
      audio.stop(channel);
    }
  }
}

// Fills the channels, checks that one more play() is refused, then frees one and fills it again.
// Ids keep growing and are not handed out twice, so the new pass gets one above the last although
// it uses a freed channel.
TEST_F(NullAudioTest, PlayReturnsZeroWhenEveryChannelIsBusy) {
  std::string name = sound(1000);
  std::vector<int> channels;
  for (int i = 0; i < NullAudio::channel_count; ++i) channels.push_back(audio.play(name, 0, 1));
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EXPECT_GT(channels[i], 0);
    if (i > 0) {
      EXPECT_GT(channels[i], channels[i - 1]) << "every pass has its own id";
    }
  }
  EXPECT_EQ(audio.play(name, 0, 1), 0);
  audio.stop(channels[10]);
  int again = audio.play(name, 0, 1);
  EXPECT_GT(again, channels.back());
  EXPECT_EQ(audio.play(name, 0, 1), 0);
  run(60);
  EXPECT_EQ(completed.size(), channels.size()) << "63 survivors and the new pass";
  EXPECT_EQ(std::count(completed.begin(), completed.end(), channels[10]), 0);
}

TEST_F(NullAudioTest, UnknownSoundsAndIdsDoNothing) {
  sound(1000);
  EXPECT_EQ(audio.play("missing_zvuk", 0, 1), 0);
  NullAudio no_pack{SoundLookup{}};
  EXPECT_EQ(no_pack.play("s0", 0, 1), 0);

  int live = audio.play("s0", 0, 0.5);
  // Zero is what a failed play() returns, and live + 1 has not been given out yet. None of these
  // may touch the live pass, whose volume must stay at 0.5.
  for (int channel : {0, -1, live + 1, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(channel);
    audio.stop(channel);
    audio.set_channel_volume(channel, 1);
    EXPECT_FALSE(audio.is_playing(channel));
    EXPECT_EQ(audio.channel_volume(channel), 0);
    EXPECT_EQ(audio.effective_volume(channel), 0);
    EXPECT_EQ(audio.position_ms(channel), 0);
  }
  EXPECT_TRUE(audio.is_playing(live));
  EXPECT_EQ(audio.channel_volume(live), 0.5);
}

// An id names a pass, not a slot. Commands with the old id must leave the new pass alone, and its
// completion must come after its own 60 ticks.
TEST_F(NullAudioTest, ReusedChannelSlotGetsNoStaleCompletionOrCommand) {
  struct Case {
    const char* what;
    int old_pass_ticks;  // how long the old pass plays (it is 100 ms = 6 ticks long)
    bool stop_old;
  };
  const Case cases[] = {
      {"old pass stopped", 3, true},
      {"old pass ended by itself", 6, false},
  };
  std::string short_sound = sound(100);
  std::string long_sound = sound(1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    completed.clear();
    int old_pass = audio.play(short_sound, 0, 1);
    run(c.old_pass_ticks);
    if (c.stop_old) audio.stop(old_pass);
    // Empty when the old pass was stopped, one entry when it ended by itself; the new pass may add
    // just its own id.
    std::vector<int> old_notices = completed;

    int new_pass = audio.play(long_sound, 0, 0.8);  // takes the slot the old pass had
    ASSERT_NE(new_pass, old_pass);
    audio.stop(old_pass);
    audio.set_channel_volume(old_pass, 0.1);
    EXPECT_TRUE(audio.is_playing(new_pass));
    EXPECT_DOUBLE_EQ(audio.channel_volume(new_pass), 0.8);

    EXPECT_EQ(completion_tick(new_pass, 120), 60);
    std::vector<int> expected = old_notices;
    expected.push_back(new_pass);
    EXPECT_EQ(completed, expected);
  }
}

// All three end on the third tick, and the notices must arrive in the order the passes were
// started.
TEST_F(NullAudioTest, PassesEndingTogetherAreEachReportedOnce) {
  std::string name = sound(50);
  std::vector<int> channels{audio.play(name, 0, 1), audio.play(name, 0, 1), audio.play(name, 0, 1)};
  run(10);
  EXPECT_EQ(completed, channels);
}

TEST_F(NullAudioTest, CompletionHandlerCanBeReplacedOrDropped) {
  std::string name = sound(100);
  std::vector<int> second;
  int first_pass = audio.play(name, 0, 1);
  run(6);
  audio.set_completion_handler([&](int channel) { second.push_back(channel); });
  int second_pass = audio.play(name, 0, 1);
  run(6);
  // An empty handler is allowed: the third pass ends without reaching either list.
  audio.set_completion_handler({});
  audio.play(name, 0, 1);
  run(6);
  EXPECT_EQ(completed, std::vector<int>{first_pass});
  EXPECT_EQ(second, std::vector<int>{second_pass});
}

TEST_F(NullAudioTest, NoticeOfADestroyedBackendIsDropped) {
  std::vector<int> heard;
  {
    NullAudio gone{lookup()};
    gone.set_completion_handler([&](int channel) { heard.push_back(channel); });
    ASSERT_GT(gone.play(sound(0), 0, 1), 0);
    gone.tick();
    // Proves that a notice is waiting, so the empty list below means it was dropped and not that
    // it was never posted.
    EXPECT_FALSE(main_queue().empty());
  }
  main_queue().drain();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace mw
