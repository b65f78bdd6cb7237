/*
 * Pauses and resumes the app through two stage events. The application's deactivate and activate
 * are translated into those events, so a switch to the background takes the same path as any other
 * sender. The frame rate doubles as the paused flag, and the volume passes from stop() to resume()
 * through the store.
 */
#include "host/app_pause.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "platform/display/app_lifecycle.h"
#include "platform/display/stage.h"
#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/services/store.h"

namespace mw::host {

namespace {
constexpr const char* volume_key = "volume";

// The kept volume, or nullopt when none was kept (or the store holds no usable one).
std::optional<double> kept_volume(const Store& store) {
  const std::optional<double> v = store.get(volume_key);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return clamp_volume(*v);
}

std::string number_text(std::optional<double> v) {
  if (!v) return "undefined";
  std::ostringstream out;
  out << *v;
  return out.str();
}
}  // namespace

AppPause::AppPause(Stage& stage, Audio& audio, Store& soundMgr) : stage_(stage), audio_(audio), store_(soundMgr) {
  stop_key_ = stage_.add_event_callback("Stop_Game", [this](Event&) { stop(); });
  resume_key_ = stage_.add_event_callback("Resume_Game", [this](Event&) { resume(); });
  deactivate_key_ = application_events().add_event_callback(event::deactivate, [this](Event&) { stage_.dispatch_named("Stop_Game"); });
  activate_key_ = application_events().add_event_callback(event::activate, [this](Event&) { stage_.dispatch_named("Resume_Game"); });
}

// The handlers capture `this`, so each must be removed from the dispatcher it was added to before
// the object goes.
AppPause::~AppPause() {
  stage_.remove_listener("Stop_Game", stop_key_);
  stage_.remove_listener("Resume_Game", resume_key_);
  application_events().remove_listener(event::deactivate, deactivate_key_);
  application_events().remove_listener(event::activate, activate_key_);
}

void AppPause::stop() {
  // Only a stop from a running state saves, and it does so before muting. With the volume at 0.8,
  // the first stop keeps 0.8; a second finds the rate at 0 and skips this, where saving again
  // would overwrite 0.8 with 0.
  if (stage_.frame_rate() != 0) {
    store_.set(volume_key, audio_.master_volume());
    store_.flush();
  }
  audio_.set_master_volume(0);
  stage_.set_frame_rate(0);
  log_line("veltoTag  pause" + number_text(kept_volume(store_)) + "  " + number_text(stage_.frame_rate()));
}

void AppPause::resume() {
  stage_.set_frame_rate(60);
  const std::optional<double> volume = kept_volume(store_);
  // Without a usable kept volume the mixer stays as it is.
  if (volume) audio_.set_master_volume(*volume);
  log_line("veltoTag Resume" + number_text(volume) + "  " + number_text(stage_.frame_rate()));
}

}  // namespace mw::host
