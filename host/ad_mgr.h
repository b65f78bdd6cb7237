#pragma once
// The advert manager of the mobile systems: a banner at the top centre, and full-screen
// adverts (a video when one is ready, else the interstitial) that the game asks for through
// "Show_Inter", kept at least `timeWait` whole seconds apart across restarts by the time kept
// in the store "gameProject". On iOS the game is paused ("Stop_Game") while one shows; every
// close or completion resumes it ("Resume_Game").
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/ad_network.h"
#include "host/os_flags.h"
#include "host/scheduler.h"
#include "host/video_ads.h"

namespace mw {
class Stage;
class Store;
}  // namespace mw

namespace mw::host {

// Advert ids of one configuration (the built-in ones, or the network's test units).
struct AdIds {
  std::string videoAdsID, bannerID, interID, appID;
};

struct AdSettings {
  AdIds built_in{"builtin-video-game", "builtin-banner-unit", "builtin-interstitial-unit", "builtin-app"};
  // The network's test units for banner and interstitial.
  std::string test_banner_android = "test-banner-android", test_inter_android = "test-interstitial-android";
  std::string test_banner_other = "test-banner-ios", test_inter_other = "test-interstitial-ios";
  // A failed request is asked again after this delay, doubled after each failure in a row.
  double retry_first_ms = 5'000, retry_max_ms = 300'000;
};

struct AdEnvironment {
  Stage& stage;
  Store& gameProject;
  std::function<double()> now_ms;
  OsFlags os;
  double full_screen_width = 0;  // the device's, used on Android
  AdNetwork& network;
  VideoAds& video;
  Scheduler& scheduler;
  AdSettings settings;
};

class AdMgr {
 public:
  // `document` is the remote config, or nullptr when its request failed.
  AdMgr(AdEnvironment env, const nlohmann::json* document);
  AdMgr(const AdMgr&) = delete;
  AdMgr& operator=(const AdMgr&) = delete;

  void showInterstitial();
  void showBanner();
  void hideBanner();

  const std::string& videoAdsID() const { return videoAdsID_; }
  const std::string& bannerID() const { return bannerID_; }
  const std::string& interID() const { return interID_; }
  const std::string& appID() const { return appID_; }
  std::int32_t timeWait() const { return timeWait_; }
  bool isShow() const { return isShow_; }
  bool isShowBanner() const { return isShowBanner_; }

 private:
  void initAdNetwork();
  void initVideoAds();
  void loadBanner();
  void loadInterstitial();
  void setBannerPosition(bool isTop);
  void onShowInterstitial();
  void updateTime();
  void onAdClosed(AdType type);
  void onAdFailed(AdType type, const std::string& message);
  void onAdLeftApp(const std::string& message);
  void onAdLoaded(AdType type);
  void onAdOpened(AdType type);
  void onAdStarted();
  void onVideoCompleted();
  void retry_later(AdType type);

  AdEnvironment env_;
  std::string videoAdsID_, bannerID_, interID_, appID_;
  std::int32_t timeWait_ = 0;
  bool isShow_ = false;
  bool isShowBanner_ = true;
  double retry_ms_[2] = {0, 0};  // per AdType: the next retry delay, 0 after a success
  // Retries still waiting when the manager goes find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mw::host
