/*
 * Simulates a video advert's life with scheduler tasks: prepare() makes one ready, show() uses it
 * up, and its completion prepares the next. The tasks capture this, so the object must outlive any
 * that are still pending.
 */
#include "host/video_ads.h"

#include "platform/services/trace.h"

namespace mw::host {

namespace {
void trace_video(const char* op) { trace::emit("ad", {{"op", op}, {"kind", "video"}}); }
}  // namespace

void VideoAds::setGameId(const std::string& game_id) {
  game_id_ = game_id;
  trace_video("init");
  prepare();
}

void VideoAds::set_callbacks(std::function<void()> onAdStarted, std::function<void()> onVideoCompleted) {
  on_started_ = std::move(onAdStarted);
  on_completed_ = std::move(onVideoCompleted);
}

void VideoAds::prepare() {
  if (game_id_.empty() || settings_.answer != StandInAnswer::ready) return;
  scheduler_.after(settings_.load_ms, [this] {
    // A load that ends while a video is up is dropped; the completion below calls prepare() again.
    if (showing_) return;
    ready_ = true;
    trace_video("loaded");
  });
}

void VideoAds::show() {
  trace_video("show");
  // Readiness is read before it is cleared, so one loaded video can be shown only once.
  const bool playable = ready_ && !showing_;
  ready_ = false;
  showing_ = playable;
  scheduler_.after(0, [this] {
    trace_video("started");
    if (on_started_) on_started_();
  });
  // With nothing playable both delays are 0, and started still comes first because it was posted
  // first.
  scheduler_.after(playable ? settings_.show_ms : 0, [this] {
    showing_ = false;
    trace_video("completed");
    if (on_completed_) on_completed_();
    prepare();
  });
}

}  // namespace mw::host
