#pragma once
// The host around the game movie: at start it sets the stage up, starts analytics on mobile
// systems, takes over the app's pause, bridges the game's stage events and requests the remote
// config; when that request ends it creates the advert manager (mobile systems only).
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ad_mgr.h"
#include "host/ad_network.h"
#include "host/ad_overlay.h"
#include "host/analytics.h"
#include "host/app_pause.h"
#include "host/game_event.h"
#include "host/host_settings.h"
#include "host/more_game.h"
#include "host/os_flags.h"
#include "host/remote_config.h"
#include "host/scheduler.h"
#include "host/video_ads.h"

namespace mw {
class Audio;
class Container;
class HttpClient;
class Stage;
class Store;
}  // namespace mw

namespace mw::host {

struct HostContext {
  Stage& stage;
  Audio& audio;
  HttpClient& http;
  std::function<Store&(const std::string&)> store;
  std::function<double()> now_ms;
  OsFlags os;
  double full_screen_width = 0;  // the device's, on Android
  Container* icon_root = nullptr;  // where the promotion icons go (none: no icons)
  ImageDecoder decode;
  std::function<double()> random;
};

class Host {
 public:
  Host(HostContext context, HostSettings settings);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  void init();
  // Once per loop tick: the stand-ins' answers that became due, and what they show.
  void poll();

  AdMgr* adMgr() { return adMgr_.get(); }
  const AdNetwork& network() const { return network_; }
  const VideoAds& video() const { return video_; }
  const Analytics& analytics() const { return analytics_; }
  const MoreGame* moreGame() const { return moreGame_.get(); }
  // The config document once it has arrived and was valid.
  const nlohmann::json* document() const { return document_ ? &*document_ : nullptr; }
  std::optional<ConfigOutcome> config_outcome() const { return outcome_; }

 private:
  void config_ended(ConfigOutcome outcome, const nlohmann::json* document);

  HostContext context_;
  HostSettings settings_;
  Scheduler scheduler_;
  AdNetwork network_;
  VideoAds video_;
  Analytics analytics_;
  std::unique_ptr<AppPause> pause_;
  std::unique_ptr<GameEvent> events_;
  std::unique_ptr<MoreGame> moreGame_;
  std::unique_ptr<AdMgr> adMgr_;
  std::unique_ptr<AdOverlay> overlay_;
  std::optional<nlohmann::json> document_;
  std::optional<ConfigOutcome> outcome_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mw::host
