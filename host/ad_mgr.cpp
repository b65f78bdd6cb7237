/*
 * Chooses the advert ids, sets up the network and the video service, and then answers two flows:
 * the game's requests and the networks' callbacks. The constructor has to settle the ids and flags
 * first, because the set-up and load calls after it read them. A request passes the wait check,
 * then shows a video, shows an interstitial or starts a load. The callbacks bring the banner back,
 * resume the game and load the next interstitial, while failures go through a growing retry delay.
 * `isShowBanner_` holds what the game last asked for, so hiding the banner for an advert leaves it
 * alone.
 */
#include "host/ad_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "host/config_values.h"
#include "platform/display/stage.h"
#include "platform/services/log.h"
#include "platform/services/store.h"

namespace mw::host {

namespace {
constexpr const char* time_key = "timeShow";
const char* bool_text(bool b) { return b ? "true" : "false"; }
// Unit ids are short; a longer one is cut in the log (the whole id is still used).
constexpr std::size_t max_logged_id = 256;
}  // namespace

AdMgr::AdMgr(AdEnvironment env, const nlohmann::json* document) : env_(std::move(env)) {
  // Read from `env_`, since `env` has already been moved from. These ids, a zero wait and
  // `isShow_` false stay in force when there is no "ads" object, so nothing is then shown.
  const AdIds& built_in = env_.settings.built_in;
  videoAdsID_ = built_in.videoAdsID;
  bannerID_ = built_in.bannerID;
  interID_ = built_in.interID;
  appID_ = built_in.appID;
  if (const nlohmann::json* ads = member(document, "ads"); ads && ads->is_object()) {
    // An "ads" object replaces the built-in ids as a whole: an id it lacks becomes empty, which
    // switches that format off in the load and init methods.
    videoAdsID_ = config_text(member(ads, "videoAdsID"));
    appID_ = config_text(member(ads, "appID"));
    if (config_flag(member(ads, "isTest"))) {
      bannerID_ = env_.os.isAndroid ? env_.settings.test_banner_android : env_.settings.test_banner_other;
      interID_ = env_.os.isAndroid ? env_.settings.test_inter_android : env_.settings.test_inter_other;
    } else {
      bannerID_ = config_text(member(ads, "bannerID"));
      interID_ = config_text(member(ads, "interID"));
    }
    // A negative wait would let every request through, even twice on the first one.
    timeWait_ = std::max<std::int32_t>(0, config_int(member(ads, "timeWait")));
    isShow_ = config_flag(member(ads, "isShow"));
    log_line("veltoTag " + loggable(videoAdsID_, max_logged_id) + "  " + loggable(bannerID_, max_logged_id) + "  " +
             bool_text(isShow_));
  }
  initAdNetwork();
  initVideoAds();
  loadBanner();
  loadInterstitial();
}

void AdMgr::initAdNetwork() {
  AdCallbacks callbacks;
  // The callbacks hold a bare `this`, so the manager must outlive their delivery.
  callbacks.onAdClosed = [this](AdType t, const std::string&) { onAdClosed(t); };
  callbacks.onAdFailed = [this](AdType t, const std::string& m) { onAdFailed(t, m); };
  callbacks.onAdLeftApp = [this](AdType, const std::string& m) { onAdLeftApp(m); };
  callbacks.onAdLoaded = [this](AdType t, const std::string&) { onAdLoaded(t); };
  callbacks.onAdOpened = [this](AdType t, const std::string&) { onAdOpened(t); };
  env_.network.init(appID_, std::move(callbacks));
  env_.network.create_banner(bannerID_);
  env_.network.create_interstitial(interID_);
  log_line(std::string("veltoTag ") + env_.network.name());
}

void AdMgr::initVideoAds() {
  if (!env_.video.isSupported() || videoAdsID_.empty()) return;
  env_.video.setGameId(videoAdsID_);
  env_.video.set_callbacks([this] { onAdStarted(); }, [this] { onVideoCompleted(); });
}

void AdMgr::loadBanner() {
  if (!isShow_ || bannerID_.empty()) return;
  env_.network.load_banner();
  log_line("veltoTag  load banner");
}

void AdMgr::loadInterstitial() {
  // `isShow_` is not asked here, unlike in loadBanner: an interstitial may be loaded while showing
  // is off.
  if (interID_.empty()) return;
  env_.network.load_interstitial();
}

void AdMgr::setBannerPosition(bool isTop) {
  // Centres the banner: a width of 480 gives x = (480 - 320) / 2 = 80.
  const double width = env_.os.isAndroid ? env_.full_screen_width : env_.stage.stage_width();
  env_.network.set_banner_position((width - AdNetwork::banner_width) / 2, isTop ? 0 : env_.stage.stage_height() - AdNetwork::banner_height);
}

void AdMgr::showInterstitial() {
  const std::optional<double> stored = env_.gameProject.get(time_key);
  double timeShow = 0;
  // A stored value that is not finite counts as none, since no usable gap can be computed from it.
  if (!stored || !std::isfinite(*stored)) {
    // Taken before showing, so the gap below is close to zero and the test at the end does not
    // show a second advert. updateTime runs even if nothing could be shown, so the first request
    // starts the wait.
    timeShow = env_.now_ms();
    onShowInterstitial();
    updateTime();
  } else {
    timeShow = *stored;
  }
  // Whole seconds over the full range: weeks of milliseconds overflow 32 bits.
  const double gap_ms = std::trunc(env_.now_ms() - timeShow);
  // Just under the int64 maximum of about 9.22e18, which keeps the cast defined for any finite
  // gap.
  const double limit = 9.0e18;
  const auto ms = static_cast<std::int64_t>(std::clamp(gap_ms, -limit, limit));
  const std::int64_t seconds = ms / 1000;
  log_line("veltoTag seconds" + std::to_string(seconds));
  // Strictly greater on whole seconds: with a wait of 30, a gap of 30,999 ms gives 30 and is
  // refused, while 31,000 ms passes.
  if (seconds > timeWait_) onShowInterstitial();
}

void AdMgr::onShowInterstitial() {
  if (!isShow_) return;
  if (env_.video.isReady()) {
    if (env_.os.isIos) env_.stage.dispatch_named("Stop_Game");
    env_.network.set_banner_visible(false);
    env_.video.show();
    updateTime();
  } else if (env_.network.interstitial_loaded()) {
    env_.network.set_banner_visible(false);
    if (env_.os.isIos) env_.stage.dispatch_named("Stop_Game");
    env_.network.show_interstitial();
    updateTime();
  } else {
    // Nothing was ready, so the time is not updated here and only a load is started for a later
    // request.
    loadInterstitial();
  }
}

void AdMgr::updateTime() {
  env_.gameProject.set(time_key, env_.now_ms());
  // Flushed at once so that the wait still holds after a restart.
  env_.gameProject.flush();
}

void AdMgr::showBanner() {
  env_.network.set_banner_visible(true);
  isShowBanner_ = true;
}

void AdMgr::hideBanner() {
  env_.network.set_banner_visible(false);
  isShowBanner_ = false;
}

void AdMgr::onAdClosed(AdType type) {
  if (type == AdType::banner) return;
  // Restores the game's last wish, so a banner hidden through hideBanner stays hidden after the
  // advert.
  env_.network.set_banner_visible(isShowBanner_);
  env_.stage.dispatch_named("Resume_Game");
  loadInterstitial();
}

void AdMgr::onAdFailed(AdType type, const std::string& message) {
  log_line("veltoTag  onAdFailed" + loggable(message));
  retry_later(type);
}

// A dead network would otherwise be asked again on every turn of the loop.
void AdMgr::retry_later(AdType type) {
  double& delay = retry_ms_[type == AdType::banner ? 0 : 1];
  // With the default settings the waits are 5, 10, 20, 40, 80, 160 and then 300 seconds, where
  // doubling to 320 meets the maximum.
  delay = delay > 0 ? std::min(delay * 2, env_.settings.retry_max_ms) : env_.settings.retry_first_ms;
  // The weak pointer is tested before `this` is touched, because the scheduler may run the task
  // after the manager is gone.
  env_.scheduler.after(delay, [this, type, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    if (type == AdType::banner) {
      loadBanner();
    } else if (!env_.network.interstitial_loaded()) {
      loadInterstitial();
    }
  });
}

void AdMgr::onAdLeftApp(const std::string& message) { log_line("veltoTag  onAdLeftApp" + loggable(message)); }

void AdMgr::onAdLoaded(AdType type) {
  log_line(std::string("veltoTag adType") + ad_type_name(type));
  // A success ends the run of failures, so the next one starts again at the first delay.
  retry_ms_[type == AdType::banner ? 0 : 1] = 0;
  if (type == AdType::banner) setBannerPosition(true);
}

void AdMgr::onAdOpened(AdType type) {
  if (type != AdType::banner) env_.network.set_banner_visible(false);
}

void AdMgr::onAdStarted() { env_.network.set_banner_visible(false); }

void AdMgr::onVideoCompleted() {
  env_.network.set_banner_visible(isShowBanner_);
  env_.stage.dispatch_named("Resume_Game");
}

}  // namespace mw::host
