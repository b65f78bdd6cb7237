#pragma once
// The desktop's stand-in for the advertising network (a banner and an interstitial). It keeps
// the network's contract: set-up with an app id, five callbacks carrying the advert's type and
// a message, each delivered from the main queue in a later turn than the call that caused it,
// with delays on the clock. An interstitial that cannot be shown is reported as closed, so the
// game is never left paused. Every call and callback is traced as {"ev":"ad","op","kind"}.
#include <functional>
#include <string>

#include "host/scheduler.h"
#include "host/stand_in_settings.h"

namespace mw::host {

enum class AdType { banner, interstitial };
const char* ad_type_name(AdType type);

struct AdCallbacks {
  std::function<void(AdType, const std::string&)> onAdClosed, onAdFailed, onAdLeftApp, onAdLoaded, onAdOpened;
};

class AdNetwork {
 public:
  static constexpr double banner_width = 320, banner_height = 50;  // the standard size

  AdNetwork(Scheduler& scheduler, StandInSettings settings) : scheduler_(scheduler), settings_(settings) {}
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const char* name() const { return "desktop advert stand-in"; }
  void init(const std::string& app_id, AdCallbacks callbacks);

  void create_banner(const std::string& unit_id);
  void load_banner();
  bool banner_visible() const { return banner_visible_; }
  void set_banner_visible(bool visible);
  void set_banner_position(double x, double y) { banner_x_ = x; banner_y_ = y; }
  double banner_x() const { return banner_x_; }
  double banner_y() const { return banner_y_; }
  // On screen only when a banner has loaded and is visible.
  bool banner_on_screen() const { return banner_loaded_ && banner_visible_; }

  void create_interstitial(const std::string& unit_id);
  void load_interstitial();
  bool interstitial_loaded() const { return inter_loaded_; }
  void show_interstitial();
  bool interstitial_on_screen() const { return inter_showing_; }

  // The user taps through the advert on screen: "left the app", then it closes as usual.
  void user_leaves_app();

  const std::string& app_id() const { return app_id_; }
  const std::string& banner_unit() const { return banner_unit_; }
  const std::string& interstitial_unit() const { return inter_unit_; }

 private:
  void request(AdType type, const std::string& unit, bool& loaded);
  void call(std::function<void(AdType, const std::string&)> AdCallbacks::*which, const char* op, AdType type,
            std::string message, double delay_ms);

  Scheduler& scheduler_;
  StandInSettings settings_;
  std::string app_id_;
  AdCallbacks callbacks_;
  std::string banner_unit_, inter_unit_;
  bool banner_loaded_ = false, banner_visible_ = true;
  double banner_x_ = 0, banner_y_ = 0;
  bool inter_loaded_ = false, inter_showing_ = false;
  unsigned long show_serial_ = 0;
};

}  // namespace mw::host
