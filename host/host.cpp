/*
 * Wires the app's services together in stages: init() attaches the listeners and sends the config
 * request, and config_ended() builds what depends on the answer. poll() must be called regularly,
 * because scheduled advert callbacks and the overlay advance only there.
 */
#include "host/host.h"

#include <string>

#include "platform/display/stage.h"
#include "platform/services/log.h"

namespace mw::host {

// The later initialisers read the members, not the parameters, which have been moved from by then.
Host::Host(HostContext context, HostSettings settings)
    : context_(std::move(context)),
      settings_(std::move(settings)),
      scheduler_(context_.now_ms),
      network_(scheduler_, settings_.stand_ins),
      video_(scheduler_, settings_.stand_ins) {}

void Host::init() {
  context_.stage.set_quality("LOW");
  if (context_.os.isMobile()) {
    analytics_.init_core();
    analytics_.init_analytics();
    log_line(std::string("veltoTag ") + analytics_.name());
  }
  pause_ = std::make_unique<AppPause>(context_.stage, context_.audio, context_.store("soundMgr"));
  events_ = std::make_unique<GameEvent>(context_.stage, context_.os, [this] { return adMgr_.get(); });
  request_config(context_.http, settings_.urlJson(context_.os),
                 [this, alive = std::weak_ptr<bool>(alive_)](ConfigOutcome outcome, const nlohmann::json* document) {
                   if (!alive.expired()) config_ended(outcome, document);
                 });
}

void Host::poll() {
  // The scheduler runs first so that the overlay shows changes made in the same tick.
  scheduler_.poll();
  if (overlay_) overlay_->update();
}

void Host::config_ended(ConfigOutcome outcome, const nlohmann::json* document) {
  outcome_ = outcome;
  if (outcome == ConfigOutcome::invalid) return;  // no icons, no adverts for this run
  if (document) {
    // The copy stays available after this callback returns, and it is what the objects below are
    // given.
    document_ = *document;
    if (context_.icon_root) {
      moreGame_ = std::make_unique<MoreGame>(MoreGameContext{*context_.icon_root, context_.http, context_.decode,
                                                             context_.random, settings_.store_address},
                                             *document_);
    }
  }
  // Other outcomes than invalid get this far even without a document, in which case the manager is
  // created with a null one.
  if (!context_.os.isMobile()) return;
  adMgr_ = std::make_unique<AdMgr>(AdEnvironment{context_.stage, context_.store("gameProject"), context_.now_ms,
                                                 context_.os, context_.full_screen_width, network_, video_, scheduler_,
                                                 settings_.ads},
                                   this->document());
  log_line(this->document() ? "veltoTag ads init data" : "veltoTag ads init none data");
  overlay_ = std::make_unique<AdOverlay>(context_.stage, network_, video_);
}

}  // namespace mw::host
