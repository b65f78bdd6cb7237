// The show throttle of the advert manager on a fake clock and a store in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Builds a config that has an ads section only. The nested lists become JSON objects because each
// inner entry is a pair that starts with a string. The wait and the flags are passed as strings,
// as in the served document.
nlohmann::json ads_document(const std::string& time_wait, const std::string& is_show = "true") {
  return {{"ads",
           {{"videoAdsID", "game-7"}, {"appID", "app-1"}, {"bannerID", "banner-1"}, {"interID", "inter-1"},
            {"timeWait", time_wait}, {"isShow", is_show}, {"isTest", "false"}}}};
}

enum class Ready { nothing, interstitial, video, both };

// One request: the wait in seconds as text, the age of the last show, what is ready, and the
// expected effect. A negative age puts the stored time in the future.
struct ThrottleCase {
  std::string name;
  std::string time_wait;
  std::optional<double> stored_ago_ms;  // timeShow this long before now; nullopt: never stored
  Ready ready;
  std::string is_show;
  std::string shown;                    // "interstitial", "video" or ""
  bool time_moves;                      // whether timeShow becomes now
};

class ThrottleTest : public HostFixture, public ::testing::WithParamInterface<ThrottleCase> {};

// Prepares the networks, lets them load, places the stored time relative to the present, then
// makes one request and checks both what was shown and whether the clock was restarted.
TEST_P(ThrottleTest, ShowsOnlyPastTheWait) {
  const ThrottleCase& c = GetParam();
  const nlohmann::json doc = ads_document(c.time_wait, c.is_show);
  const bool inter = c.ready == Ready::interstitial || c.ready == Ready::both;
  const bool vid = c.ready == Ready::video || c.ready == Ready::both;
  // A silent network never reports a load, which is how a case keeps that kind of advert from
  // being ready. This is set before the manager is made, since its first requests go out early.
  stand_ins(inter ? stand_in : silent, vid ? stand_in : silent);
  make_manager(android, &doc);
  advance(1000);  // the stand-ins answer their first requests
  // Stored after the clock has advanced, so the age is exact at the moment of the request. Storing
  // it earlier would add a second to each case and break the ones at the limit.
  if (c.stored_ago_ms) game_project.set("timeShow", now - *c.stored_ago_ms);
  const double before = game_project.get("timeShow").value_or(-1);
  // Drops the operations of the start-up so that ad_ops() covers just this request.
  trace.clear();
  manager->showInterstitial();
  settle();

  std::string shown;
  // Cutting five characters removes "show ", so "show video" becomes "video". Load operations are
  // passed over.
  for (const std::string& op : ad_ops())
    if (op == "show interstitial" || op == "show video") shown = op.substr(5);
  EXPECT_EQ(shown, c.shown);
  // No case stores a time equal to now, so equality means the request itself wrote it.
  EXPECT_EQ(game_project.get("timeShow").value_or(-1) == now, c.time_moves) << "before " << before;
}

// The age is cut to whole seconds and must exceed the wait. With a wait of 60, 60,999 ms counts as
// 60 and is refused, while 61,000 counts as 61 and passes. A wait of -5 is read as 0, so 500 ms,
// counted as 0, is refused. A first request starts the clock even when nothing can be shown; later
// ones move it only when an advert is shown. The age just past 2^31 ms guards against 32-bit
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThrottleTest,
    ::testing::Values(
        ThrottleCase{"first_request_shows_the_video", "60", std::nullopt, Ready::both, "true", "video", true},
        ThrottleCase{"first_request_with_nothing_ready_still_starts_the_clock", "60", std::nullopt, Ready::nothing, "true", "", true},
        ThrottleCase{"first_request_with_adverts_off_starts_the_clock", "60", std::nullopt, Ready::both, "false", "", true},
        ThrottleCase{"within_the_wait", "60", 30'000, Ready::both, "true", "", false},
        ThrottleCase{"just_short_of_the_next_whole_second", "60", 60'999, Ready::both, "true", "", false},
        ThrottleCase{"past_the_wait", "60", 61'000, Ready::both, "true", "video", true},
        ThrottleCase{"wait_zero_needs_one_second", "0", 999, Ready::both, "true", "", false},
        ThrottleCase{"wait_zero_after_one_second", "0", 1000, Ready::both, "true", "video", true},
        ThrottleCase{"negative_wait_reads_as_zero", "-5", 500, Ready::both, "true", "", false},
        ThrottleCase{"thirty_days", "60", 2'592'000'000.0, Ready::both, "true", "video", true},
        ThrottleCase{"just_past_two_to_the_31_ms", "60", 2'147'483'648.0 + 1000, Ready::both, "true", "video", true},
        ThrottleCase{"largest_wait_never_passes", "99999999999", 2'592'000'000.0, Ready::both, "true", "", false},
        ThrottleCase{"clock_set_back", "0", -5000, Ready::both, "true", "", false},
        ThrottleCase{"video_alone", "60", 61'000, Ready::video, "true", "video", true},
        ThrottleCase{"interstitial_when_no_video", "60", 61'000, Ready::interstitial, "true", "interstitial", true},
        ThrottleCase{"nothing_ready_keeps_the_clock", "60", 61'000, Ready::nothing, "true", "", false},
        ThrottleCase{"adverts_off", "60", 61'000, Ready::both, "false", "", false}),
    CaseName());

// Pins the rounding, which is towards zero: 30,500 ms logs 30, and a time 1,500 ms in the future
// logs -1, where rounding down would give -2.
TEST_F(HostFixture, ThrottleLogsTheWholeSecondsOfEachTest) {
  const nlohmann::json doc = ads_document("60");
  make_manager(android, &doc);
  game_project.set("timeShow", now - 30'500);
  manager->showInterstitial();
  game_project.set("timeShow", now + 1'500);
  manager->showInterstitial();
  EXPECT_EQ(logs("veltoTag seconds"), (std::vector<std::string>{"veltoTag seconds30", "veltoTag seconds-1"}));
}

// The stored time is 120 seconds old against a wait of 60, so the throttle lets the request
// through and it fails only for lack of an advert. It then asks for an interstitial load, and for
// nothing else.
TEST_F(HostFixture, RequestFindingNothingReadyAsksForAnInterstitial) {
  stand_ins(silent, silent);
  const nlohmann::json doc = ads_document("60");
  make_manager(android, &doc);
  game_project.set("timeShow", now - 120'000);
  trace.clear();
  manager->showInterstitial();
  settle();
  EXPECT_EQ(ad_ops(), (std::vector<std::string>{"load interstitial"}));
}

// The last show is kept in the store and not in the manager, so a restart cannot be used to skip
// the wait. Both managers here work on the same game_project.
TEST_F(HostFixture, TheStoredTimeOutlivesTheManager) {
  const nlohmann::json doc = ads_document("60");
  make_manager(android, &doc);
  advance(1000);
  manager->showInterstitial();
  const double shown_at = now;
  // Lets the first advert finish and the next load. All the advances after the first show must add
  // up to less than 61 seconds, or the second request would rightly be shown.
  advance(stand_in.show_ms + stand_in.load_ms + 100);
  make_manager(android, &doc);  // the app started again on the same store
  advance(1000);
  trace.clear();
  manager->showInterstitial();
  settle();
  EXPECT_EQ(game_project.get("timeShow"), shown_at);
  // A refused request leaves no advert operation at all, not even a load, unlike one that passes
  // the wait and finds nothing ready.
  EXPECT_EQ(ad_ops().size(), 0u);
}

}  // namespace
}  // namespace mw::test
