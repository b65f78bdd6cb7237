// The stage-event bridge: the game's named events are logged on every system and reach the
// advert manager on mobile systems once it exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/game_event.h"
#include "host_fixture.h"

namespace mw::test {
namespace {

const nlohmann::json adverts_on = {{"ads", {{"bannerID", "b"}, {"interID", "i"}, {"isShow", "true"}, {"timeWait", "0"}}}};

class BridgeTest : public HostFixture {
 protected:
  // The manager is looked up through the lambda at each use, so one made after the bridge is found
  // too. A second call replaces the earlier bridge.
  void bridge(host::OsFlags os) {
    events = std::make_unique<host::GameEvent>(*stage, os, [this] { return manager.get(); });
  }
  void send_all() {
    stage->dispatch_named("Show_Inter");
    stage->dispatch_named("Hide_Banner");
    stage->dispatch_named("Show_Banner");
    stage->dispatch_named("Show_Banner");
    settle();
  }
  // Belongs to the derived class, so it is destroyed before the stage and the manager it works
  // with.
  std::unique_ptr<host::GameEvent> events;
};

TEST_F(BridgeTest, EveryEventIsLoggedOnEverySystem) {
  // Each turn replaces the bridge of the turn before. Had the old one gone on listening, its lines
  // would appear here twice.
  for (host::OsFlags os : {desktop, android, ios}) {
    trace.clear();
    bridge(os);
    send_all();
    EXPECT_EQ(logs("screen "), (std::vector<std::string>{"screen Show_Inter", "screen Hide_Banner", "screen Show_Banner",
                                                        "screen Show_Banner"}));
  }
}

TEST_F(BridgeTest, BeforeTheManagerExistsEventsAreOnlyLogged) {
  bridge(android);
  send_all();
  // `timeShow` is written once a show request reaches the manager, so its absence proves that none
  // did.
  EXPECT_FALSE(game_project.has("timeShow"));
  make_manager(android, &adverts_on);
  advance(1000);
  stage->dispatch_named("Show_Inter");
  EXPECT_TRUE(game_project.has("timeShow")) << "the throttle heard the request";
}

TEST_F(BridgeTest, OnTheDesktopAManagerIsNeverCalled) {
  // The manager itself is built for Android and its adverts are on; only the bridge has the
  // desktop's flags, so the bridge is what holds the events back.
  make_manager(android, &adverts_on);
  bridge(desktop);
  advance(1000);
  send_all();
  EXPECT_FALSE(game_project.has("timeShow"));
  EXPECT_TRUE(network->banner_on_screen());
}

TEST_F(BridgeTest, WardrobeEventsSteerTheBanner) {
  make_manager(ios, &adverts_on);
  bridge(ios);
  advance(1000);
  stage->dispatch_named("Hide_Banner");
  EXPECT_FALSE(network->banner_on_screen());
  // Checks the manager's own record as well as the network, which the wish for a banner has to
  // reach in turn.
  EXPECT_FALSE(manager->isShowBanner());
  stage->dispatch_named("Show_Banner");
  stage->dispatch_named("Show_Banner");
  EXPECT_TRUE(network->banner_on_screen());
}

TEST_F(BridgeTest, AGoneBridgeHearsNothing) {
  bridge(android);
  events.reset();
  stage->dispatch_named("Show_Inter");
  EXPECT_TRUE(logs("screen ").empty());
}

}  // namespace
}  // namespace mw::test
