/*
 * Plays the part of an advert network by turning loads and shows into callbacks that the scheduler
 * delivers later. Loads go through request(), which picks an outcome from the settings, while
 * call() is the shared path that traces and invokes one callback. An interstitial goes from loaded
 * to showing to closed, and a successful show uses up the load, so the next one needs
 * load_interstitial() again.
 */
#include "host/ad_network.h"

#include "platform/services/trace.h"

namespace mw::host {

namespace {
void trace_ad(const char* op, const char* kind) { trace::emit("ad", {{"op", op}, {"kind", kind}}); }
}  // namespace

const char* ad_type_name(AdType type) { return type == AdType::banner ? "banner" : "interstitial"; }

void AdNetwork::init(const std::string& app_id, AdCallbacks callbacks) {
  app_id_ = app_id;
  callbacks_ = std::move(callbacks);
  trace_ad("init", "network");
}

// `which` points to a member of AdCallbacks, so the function is looked up in callbacks_ when the
// delay has passed, not when the call is queued; an empty one is traced and skipped.
void AdNetwork::call(std::function<void(AdType, const std::string&)> AdCallbacks::*which, const char* op, AdType type,
                     std::string message, double delay_ms) {
  scheduler_.after(delay_ms, [this, which, op, type, message = std::move(message)] {
    trace_ad(op, ad_type_name(type));
    if (auto& fn = callbacks_.*which) fn(type, message);
  });
}

// `loaded` is captured by reference and written when the load completes, so it must be a member
// that lives as long as this object, never a local. An empty unit fails whatever answer is
// configured, and a failure leaves `loaded` as it was.
void AdNetwork::request(AdType type, const std::string& unit, bool& loaded) {
  trace_ad("load", ad_type_name(type));
  if (unit.empty()) {
    call(&AdCallbacks::onAdFailed, "failed", type, "invalid unit", settings_.load_ms);
    return;
  }
  switch (settings_.answer) {
    case StandInAnswer::ready:
      scheduler_.after(settings_.load_ms, [this, type, &loaded] {
        loaded = true;
        trace_ad("loaded", ad_type_name(type));
        if (callbacks_.onAdLoaded) callbacks_.onAdLoaded(type, "");
      });
      break;
    case StandInAnswer::fail:
      call(&AdCallbacks::onAdFailed, "failed", type, "no fill", settings_.load_ms);
      break;
    // Nothing is scheduled here, so the caller gets neither a loaded nor a failed callback.
    case StandInAnswer::silent:
      break;
  }
}

void AdNetwork::create_banner(const std::string& unit_id) { banner_unit_ = unit_id; }
void AdNetwork::load_banner() { request(AdType::banner, banner_unit_, banner_loaded_); }

void AdNetwork::set_banner_visible(bool visible) {
  if (visible != banner_visible_) trace_ad(visible ? "visible" : "hidden", "banner");
  banner_visible_ = visible;
}

void AdNetwork::create_interstitial(const std::string& unit_id) { inter_unit_ = unit_id; }
void AdNetwork::load_interstitial() { request(AdType::interstitial, inter_unit_, inter_loaded_); }

void AdNetwork::show_interstitial() {
  trace_ad("show", "interstitial");
  if (!inter_loaded_ || inter_showing_) {
    // Whoever asked for the show waits for its end (the game may be paused for it): report
    // the failure and then a close, never silence.
    call(&AdCallbacks::onAdFailed, "failed", AdType::interstitial, "not ready", 0);
    call(&AdCallbacks::onAdClosed, "closed", AdType::interstitial, "", 0);
    return;
  }
  inter_loaded_ = false;
  inter_showing_ = true;
  // The serial ties the closing timer to its own show. If show 1 is left early, the serial goes
  // from 1 to 2 and the next show takes 3; the first timer still holds 1, so it cannot close the
  // second advert.
  const unsigned long serial = ++show_serial_;
  call(&AdCallbacks::onAdOpened, "opened", AdType::interstitial, "", 0);
  scheduler_.after(settings_.show_ms, [this, serial] {
    if (!inter_showing_ || serial != show_serial_) return;  // already closed by the user
    inter_showing_ = false;
    trace_ad("closed", "interstitial");
    if (callbacks_.onAdClosed) callbacks_.onAdClosed(AdType::interstitial, "");
  });
}

void AdNetwork::user_leaves_app() {
  if (!inter_showing_) return;
  inter_showing_ = false;
  // Makes the show's pending timer stale, so that the close is reported once, by the call below.
  ++show_serial_;
  call(&AdCallbacks::onAdLeftApp, "leftApp", AdType::interstitial, "user left through the advert", 0);
  call(&AdCallbacks::onAdClosed, "closed", AdType::interstitial, "", 0);
}

}  // namespace mw::host
