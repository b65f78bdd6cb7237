#pragma once
// The bridge from the game's stage events to the advert manager: "Show_Inter" (a result panel
// opened), "Hide_Banner" (the wardrobe opened) and "Show_Banner" (the wardrobe left). Each is
// logged on every system; on a mobile system it reaches the manager once there is one (the
// config request has ended). It listens on the stage only, so it works whichever screens exist.
#include <functional>
#include <vector>

#include "host/os_flags.h"
#include "platform/display/handler_key.h"

namespace mw {
class Stage;
}

namespace mw::host {

class AdMgr;

class GameEvent {
 public:
  // `manager` gives the advert manager, or nullptr while there is none.
  GameEvent(Stage& stage, OsFlags os, std::function<AdMgr*()> manager);
  ~GameEvent();
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;

 private:
  void route(const char* name, void (AdMgr::*call)());

  Stage& stage_;
  OsFlags os_;
  std::function<AdMgr*()> manager_;
  std::vector<std::pair<const char*, HandlerKey>> keys_;
};

}  // namespace mw::host
