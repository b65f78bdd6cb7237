// The advert manager with the stand-in networks and the app's pause: the order of a show on
// iOS and Android, the banner through shows and the wardrobe, failures asked again later.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ad_overlay.h"
#include "host/app_pause.h"
#include "host_fixture.h"
#include "platform/null/audio_null.h"

namespace mw::test {
namespace {

// Flags and numbers are written as texts here; `isShow` given as a JSON true would leave the
// adverts off.
const nlohmann::json adverts_on = {{"ads",
                                    {{"videoAdsID", ""}, {"appID", "app-1"}, {"bannerID", "banner-1"},
                                     {"interID", "inter-1"}, {"timeWait", "0"}, {"isShow", "true"}}}};

class AdvertFlowTest : public HostFixture {
 protected:
  // A level other than 0 and 1, so that a volume given back can be told from silence and from full
  // volume.
  AdvertFlowTest() { audio.set_master_volume(0.45); }

  // Events on the stage and advert calls, in the order they happened.
  std::vector<std::string> sequence() const {
    // Merges two kinds of trace line into one list and skips the rest: a stage event gives its
    // name, an advert call its operation and kind, such as "show interstitial". The order between
    // the two kinds is what the tests compare.
    std::vector<std::string> out;
    for (const auto& l : trace.lines()) {
      if (l["ev"] == "stage") out.push_back(l["name"].get<std::string>());
      if (l["ev"] == "ad") out.push_back(l["op"].get<std::string>() + " " + l["kind"].get<std::string>());
    }
    return out;
  }

  // Must stay above `pause`, whose constructor takes it: members are built in the order they are
  // declared.
  NullAudio audio{[](std::string_view) { return nullptr; }};
  host::AppPause pause{*stage, audio, sound_mgr};
};

TEST_F(AdvertFlowTest, IosStopsTheGameAndHidesTheBannerBeforeTheInterstitialShows) {
  make_manager(ios, &adverts_on);
  advance(1000);
  ASSERT_TRUE(network->banner_on_screen());
  EXPECT_EQ(network->banner_x(), (stage->stage_width() - 320) / 2);
  // Drops the lines of the start-up, so that the sequence holds the show alone and the load
  // counted at the end is a new one.
  trace.clear();
  manager->showInterstitial();
  EXPECT_EQ(sequence(), (std::vector<std::string>{"hidden banner", "Stop_Game", "show interstitial"}));
  // The order above is read before the queue runs; the checks below need the queued work done. The
  // clock stands still here, so the advert is still up.
  settle();
  EXPECT_EQ(stage->frame_rate(), 0);
  EXPECT_EQ(audio.master_volume(), 0);
  EXPECT_TRUE(network->interstitial_on_screen());

  advance(stand_in.show_ms);
  EXPECT_EQ(stage->frame_rate(), 60);
  EXPECT_EQ(audio.master_volume(), 0.45);
  EXPECT_TRUE(network->banner_on_screen());
  const auto ops = sequence();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "load interstitial"), 1) << "the next one is asked for";
}

TEST_F(AdvertFlowTest, IosVideoStopsTheGameBeforeTheBannerIsHidden) {
  stand_ins({}, {});
  nlohmann::json doc = adverts_on;
  // With this id in the document the same request brings a video in place of the interstitial.
  doc["ads"]["videoAdsID"] = "game-7";
  make_manager(ios, &doc);
  advance(1000);
  trace.clear();
  manager->showInterstitial();
  // The first two steps are the other way round from an interstitial's: here the game stops while
  // the banner is still up.
  EXPECT_EQ(sequence(), (std::vector<std::string>{"Stop_Game", "hidden banner", "show video"}));
  advance(stand_in.show_ms);
  EXPECT_EQ(stage->frame_rate(), 60);
  EXPECT_EQ(audio.master_volume(), 0.45);
}

TEST_F(AdvertFlowTest, AndroidResumesAfterAnAdvertWithoutHavingStopped) {
  // Differs from the 0.45 in the mixer, so the 0.8 at the end can only have come from the store.
  sound_mgr.set("volume", 0.8);  // kept at the last time the app went to the background
  make_manager(android, &adverts_on);
  advance(1000);
  // The 1280 is the width the fixture hands to the manager, which puts the banner at 480; on iOS
  // the stage's width is used instead.
  EXPECT_EQ(network->banner_x(), (1280 - 320) / 2.0) << "centred on the device's full width";
  trace.clear();
  manager->showInterstitial();
  settle();
  EXPECT_EQ(stage->frame_rate(), 60);
  EXPECT_EQ(audio.master_volume(), 0.45);
  advance(stand_in.show_ms);
  const auto ops = sequence();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "Stop_Game"), 0);
  // The close sends a resume even though no stop came before it, and that resume sets the mixer to
  // the kept volume.
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "Resume_Game"), 1);
  EXPECT_EQ(audio.master_volume(), 0.8);
}

TEST_F(AdvertFlowTest, BannerHiddenForTheWardrobeStaysHiddenAfterAnAdvertAndReturnsAfterIt) {
  make_manager(ios, &adverts_on);
  advance(1000);
  manager->showInterstitial();
  // Called while the advert is up, when the banner is already hidden for the show. The call still
  // has to be remembered, or the advert's close would bring the banner back.
  manager->hideBanner();
  advance(stand_in.show_ms);
  EXPECT_FALSE(network->banner_on_screen());
  manager->showBanner();
  // A repeated call must leave the banner up.
  manager->showBanner();
  EXPECT_TRUE(network->banner_on_screen());
  advance(1000);
  // No `hideBanner()` this time: the banner goes only for the show, so it returns at the close.
  manager->showInterstitial();
  advance(stand_in.show_ms);
  EXPECT_TRUE(network->banner_on_screen()) << "an advert's own hiding leaves the game's wish alone";
}

TEST_F(AdvertFlowTest, ShowBannerWithAdvertsOffShowsNothing) {
  make_manager(android, nullptr);
  advance(1000);
  manager->showBanner();
  EXPECT_FALSE(network->banner_on_screen());
  EXPECT_FALSE(manager->isShow());
}

TEST_F(AdvertFlowTest, AFailedInterstitialShowIsReportedClosedSoTheGameResumes) {
  make_manager(ios, &adverts_on);
  advance(1000);
  manager->showInterstitial();  // takes the loaded interstitial
  // Goes to the network directly, past the manager. The first advert is still within its show
  // time, so the resume checked below comes from the second one's failure.
  network->show_interstitial();  // a second show while the first is up cannot show
  settle();
  EXPECT_EQ(stage->frame_rate(), 60) << "the failed show's close resumed the game";
}

TEST_F(AdvertFlowTest, FailuresAreAskedAgainLaterAndLaterNotOnEveryTurn) {
  // Interstitials and banners answer with a failure, while the videos give no answer.
  stand_ins(host::StandInSettings{host::StandInAnswer::fail}, silent);
  make_manager(android, &adverts_on);
  // Moves in steps of a second, so that each wait, counted from its failure, can run out within
  // the minute. With a first request at 0 s, waits of 5, 10 and 20 s put the next ones at about 5,
  // 15 and 35 s; the wait of 40 s then ends after the minute.
  for (int second = 0; second < 60; ++second) advance(1000);
  const auto ops = sequence();
  const auto loads = std::count(ops.begin(), ops.end(), "load interstitial");
  EXPECT_GE(loads, 3);
  EXPECT_LE(loads, 5) << "5 s, then 10, 20, 40: at most five requests in a minute";
  // The reason follows the tag with no space between them.
  EXPECT_EQ(logs("veltoTag  onAdFailed").front(), "veltoTag  onAdFailedno fill");
}

TEST_F(AdvertFlowTest, DocumentIdsAndTestUnits) {
  nlohmann::json doc = adverts_on;
  // The text "true" swaps both ids for test units, and the manager's system decides which pair.
  doc["ads"]["isTest"] = "true";
  make_manager(android, &doc);
  EXPECT_EQ(manager->bannerID(), "test-banner-android");
  EXPECT_EQ(manager->interID(), "test-interstitial-android");
  make_manager(ios, &doc);
  EXPECT_EQ(manager->bannerID(), "test-banner-ios");
  doc["ads"]["isTest"] = true;  // a JSON true is not the text "true"
  doc["ads"]["isShow"] = true;
  make_manager(ios, &doc);
  EXPECT_EQ(manager->bannerID(), "banner-1");
  EXPECT_FALSE(manager->isShow());
  // Counts over the whole test, since the trace is never cleared: three managers were made, and
  // the last one had its adverts off.
  EXPECT_EQ(logs("veltoTag  load banner").size(), 2u) << "only the managers with adverts on ask for a banner";
}

TEST_F(AdvertFlowTest, WithoutAnAdsObjectTheBuiltInIdsStayAndAdvertsAreOff) {
  // A text has no members, so no id or flag can be read from it.
  const nlohmann::json doc = {{"ads", "not an object"}};
  make_manager(android, &doc);
  EXPECT_EQ(manager->interID(), "builtin-interstitial-unit");
  EXPECT_FALSE(manager->isShow());
  EXPECT_TRUE(logs("veltoTag builtin").empty()) << "no construction line without a document";
  trace.clear();
  settle();
  advance(1000);
  EXPECT_TRUE(network->interstitial_loaded()) << "loaded with the built-in unit, never shown";
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

// Built on the plain host fixture, so no app pause is listening here. The overlay is updated after
// each change before it is read.
TEST_F(HostFixture, TheOverlayShowsTheBannerAndCoversTheStageWhileAnAdvertIsUp) {
  make_manager(ios, &adverts_on);
  host::AdOverlay overlay(*stage, *network, *video);
  overlay.update();
  EXPECT_FALSE(overlay.banner_shown());
  advance(1000);
  overlay.update();
  EXPECT_TRUE(overlay.banner_shown());
  manager->showInterstitial();
  settle();
  overlay.update();
  EXPECT_TRUE(overlay.sheet_shown());
  EXPECT_FALSE(overlay.banner_shown());
  // The last child of a container is drawn above the others, so the sheet has to come last to
  // cover the game.
  EXPECT_EQ(stage->child_at(stage->num_children() - 1)->visible(), true) << "the sheet lies on top";
  advance(stand_in.show_ms);
  overlay.update();
  EXPECT_FALSE(overlay.sheet_shown());
  EXPECT_TRUE(overlay.banner_shown());
}

}  // namespace
}  // namespace mw::test
