/*
 * Ties stage events to AdMgr methods through listeners that route() registers and the destructor
 * removes. The manager is asked for on each event and not stored, since it can appear later than
 * this object.
 */
#include "host/game_event.h"

#include <string>

#include "host/ad_mgr.h"
#include "platform/display/stage.h"
#include "platform/services/log.h"

namespace mw::host {

GameEvent::GameEvent(Stage& stage, OsFlags os, std::function<AdMgr*()> manager)
    : stage_(stage), os_(os), manager_(std::move(manager)) {
  route("Show_Inter", &AdMgr::showInterstitial);
  route("Hide_Banner", &AdMgr::hideBanner);
  route("Show_Banner", &AdMgr::showBanner);
}

GameEvent::~GameEvent() {
  for (const auto& [name, key] : keys_) stage_.remove_listener(name, key);
}

// `name` is kept as a bare pointer in the handler and in keys_, so it must outlive this object, as
// a string literal does.
void GameEvent::route(const char* name, void (AdMgr::*call)()) {
  keys_.emplace_back(name, stage_.add_event_callback(name, [this, name, call](Event&) {
    log_line(std::string("screen ") + name);
    if (!os_.isMobile()) return;
    if (AdMgr* manager = manager_ ? manager_() : nullptr) (manager->*call)();
  }));
}

}  // namespace mw::host
