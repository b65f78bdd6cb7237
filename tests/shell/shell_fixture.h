#pragma once
// A small in-memory pack of the main timeline and the shell's screens, a memory save store, a
// fixed clock and random source, and audio that records what plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/movie_clip.h"
#include "platform/null/audio_null.h"
#include "platform/pack/asset_pack.h"
#include "platform/services/store.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

// Plays like NullAudio and remembers which sound classes were started and stopped.
class RecordingAudio final : public Audio {
 public:
  RecordingAudio();
  int play(std::string_view sound_class, double start_ms, double volume) override;
  void stop(int channel) override;
  void set_channel_volume(int channel, double volume) override { inner_.set_channel_volume(channel, volume); }
  double channel_volume(int channel) const override { return inner_.channel_volume(channel); }
  bool is_playing(int channel) const override { return inner_.is_playing(channel); }
  double position_ms(int channel) const override { return inner_.position_ms(channel); }
  void set_completion_handler(CompletionHandler h) override { inner_.set_completion_handler(std::move(h)); }
  void set_master_volume(double v) override { inner_.set_master_volume(v); }
  double master_volume() const override { return inner_.master_volume(); }
  void tick() override { inner_.tick(); }

  // Whether the last pass of that sound class still plays.
  bool sounding(std::string_view sound_class) const;
  std::vector<std::string> played;

 private:
  NullAudio inner_;
  std::vector<std::pair<std::string, int>> channels_;
};

AssetPack make_shell_pack();

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the main timeline as the app does (frame 1: the preloader).
  void start_game();
  // Shows a screen of the main timeline directly.
  void show(const std::string& label);
  void run_frames(int n = 1);
  // Runs frames until the main timeline leaves its current label (at most `limit`).
  void run_until_screen_changes(int limit = 20);
  // A tap at the centre of the object's stage box.
  void tap(const Ref<DisplayObject>& target);

  std::string label() const;
  Ref<MovieClip> screen() const;  // the clip on the current label's screen layer
  Ref<MovieClip> door() const;
  Store& save();
  // Trace lines of one kind.
  std::vector<nlohmann::json> traced(const std::string& kind) const;

  double date_ms = 0;  // the clock's time; set before the menu is built
  std::unique_ptr<RecordingAudio> audio;
  Ref<MovieClip> main;

 private:
  std::unique_ptr<Store> save_;
  TraceCapture trace_;
};

}  // namespace mw::test
