#pragma once
// The desktop's stand-in for the video-advert network: one instance, a device test, a game id,
// "started" and "completed" callbacks from the main queue, a ready test and a show. Every end of
// a shown video is reported as completed (whoever paused the game for it resumes on that), and
// a show with nothing ready still starts and completes. Traced as {"ev":"ad","kind":"video"}.
#include <functional>
#include <string>

#include "host/scheduler.h"
#include "host/stand_in_settings.h"

namespace mw::host {

class VideoAds {
 public:
  VideoAds(Scheduler& scheduler, StandInSettings settings) : scheduler_(scheduler), settings_(settings) {}
  VideoAds(const VideoAds&) = delete;
  VideoAds& operator=(const VideoAds&) = delete;

  bool isSupported() const { return settings_.video_supported; }
  // Starts preparing a video; without a game id nothing is ever ready.
  void setGameId(const std::string& game_id);
  void set_callbacks(std::function<void()> onAdStarted, std::function<void()> onVideoCompleted);
  bool isReady() const { return ready_; }
  void show();
  bool on_screen() const { return showing_; }
  const std::string& game_id() const { return game_id_; }

 private:
  void prepare();

  Scheduler& scheduler_;
  StandInSettings settings_;
  std::string game_id_;
  std::function<void()> on_started_, on_completed_;
  bool ready_ = false, showing_ = false;
};

}  // namespace mw::host
