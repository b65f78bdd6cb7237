// The stand-in networks keep the contract the manager relies on: answers come from the main
// queue after the call, on the clock, as configured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "tests/support/case_name.h"

namespace mw::test {
namespace {

// Records the callbacks of an advert network as text, in the order they arrive, so a test can
// compare a whole sequence at once. The callbacks keep a pointer to this object, so it must not be
// moved or destroyed while the network can still call them.
struct Calls {
  std::vector<std::string> seen;
  host::AdCallbacks callbacks() {
    auto record = [this](const char* what) {
      return [this, what](host::AdType t, const std::string& m) {
        // Joins event, advert type and message with spaces, giving for example "failed
        // interstitial no fill". An empty message adds no trailing space, so "loaded interstitial"
        // compares exactly.
        seen.push_back(std::string(what) + " " + host::ad_type_name(t) + (m.empty() ? "" : " " + m));
      };
    };
    // The callbacks are filled in by position, so this order must match the fields of
    // host::AdCallbacks. Swapped entries of the same type would still compile and record events
    // under the wrong label.
    return {record("closed"), record("failed"), record("leftApp"), record("loaded"), record("opened")};
  }
};

// One configured answer and the events it must produce. The unit matters as well: an empty one
// fails even when the network is set to ready.
struct AnswerCase {
  std::string name;
  host::StandInAnswer answer;
  std::string unit;
  std::vector<std::string> expected;
};

class StandInAnswerTest : public HostFixture, public ::testing::WithParamInterface<AnswerCase> {};

// settle() runs what is already queued without waiting for the delay, so an answer given inside
// the call or queued at once would show up before the clock moves. Only advance() by load_ms may
// bring it.
TEST_P(StandInAnswerTest, AnswersALoadAfterItsDelayAndNeverInsideTheCall) {
  const AnswerCase& c = GetParam();
  host::StandInSettings settings;
  settings.answer = c.answer;
  host::AdNetwork net(scheduler, settings);
  Calls calls;
  net.init("app", calls.callbacks());
  net.create_interstitial(c.unit);
  net.load_interstitial();
  settle();
  EXPECT_TRUE(calls.seen.empty()) << "nothing before the delay";
  advance(settings.load_ms);
  EXPECT_EQ(calls.seen, c.expected);
  // The loaded state must agree with the event: it is true just for a ready answer to a real unit,
  // and stays false after a failure or silence.
  EXPECT_EQ(net.interstitial_loaded(), c.answer == host::StandInAnswer::ready && !c.unit.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInAnswerTest,
    ::testing::Values(AnswerCase{"ready", host::StandInAnswer::ready, "unit", {"loaded interstitial"}},
                      AnswerCase{"fail", host::StandInAnswer::fail, "unit", {"failed interstitial no fill"}},
                      AnswerCase{"silent", host::StandInAnswer::silent, "unit", {}},
                      AnswerCase{"empty_unit", host::StandInAnswer::ready, "", {"failed interstitial invalid unit"}}),
    CaseName());

// The fixture with an interstitial loaded half a second ago and its show asked for.
class InterstitialShown : public HostFixture {
 protected:
  // The 500 ms are enough for a default network to load. On return the show has only been asked
  // for; callers run settle() before expecting the opened event.
  void show_loaded_interstitial(host::AdNetwork& net, Calls& calls) {
    net.init("app", calls.callbacks());
    net.create_interstitial("unit");
    net.load_interstitial();
    advance(500);
    net.show_interstitial();
  }
};

TEST_F(InterstitialShown, InterstitialOpensThenClosesOnTheClockEvenWithNoFrames) {
  host::AdNetwork net(scheduler, {});
  Calls calls;
  show_loaded_interstitial(net, calls);
  EXPECT_TRUE(net.interstitial_on_screen());
  EXPECT_FALSE(net.interstitial_loaded()) << "a show uses the loaded advert up";
  settle();
  // The advert stays up for 3000 ms: at 2999 there is still no closed event, and one more
  // millisecond brings it. No frame is run in between, so the closing depends on the clock alone.
  advance(2999);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"loaded interstitial", "opened interstitial"}));
  advance(1);
  EXPECT_EQ(calls.seen.back(), "closed interstitial");
  EXPECT_FALSE(net.interstitial_on_screen());
}

TEST_F(InterstitialShown, UserLeavingThroughAnAdvertIsReportedAndClosesIt) {
  host::AdNetwork net(scheduler, {});
  Calls calls;
  show_loaded_interstitial(net, calls);
  settle();
  net.user_leaves_app();
  // Five seconds go past the usual closing time of 3000 ms. The exact list therefore also proves
  // that leaving closes the advert once, with no second closed event when the original time comes.
  advance(5000);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"loaded interstitial", "opened interstitial",
                                                  "leftApp interstitial user left through the advert",
                                                  "closed interstitial"}));
}

// Follows one video object through both of its states. Without a game id a show starts and
// completes as soon as the queue runs, so a caller waiting for completion is not left hanging;
// with an id it takes the full 3000 ms.
TEST_F(HostFixture, VideoIsNeverReadyWithoutAGameIdAndEveryShowCompletes) {
  host::VideoAds vid(scheduler, {});
  std::vector<std::string> seen;
  vid.set_callbacks([&] { seen.push_back("started"); }, [&] { seen.push_back("completed"); });
  advance(1000);
  EXPECT_FALSE(vid.isReady());
  vid.show();  // nothing ready: it still ends, as completed
  EXPECT_TRUE(seen.empty());
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "completed"}));

  // Setting the id is what begins the preparation, which is done 500 ms later.
  vid.setGameId("game");
  advance(500);
  ASSERT_TRUE(vid.isReady());
  vid.show();
  advance(2999);
  // Three entries are the started and completed pair of the first show plus the started of this
  // one. Completion must wait for the last millisecond.
  EXPECT_EQ(seen.size(), 3u);
  advance(1);
  EXPECT_EQ(seen.back(), "completed");
  advance(500);
  EXPECT_TRUE(vid.isReady()) << "the next video is prepared";
}

// Names match exactly, including case; an unknown name gives an empty optional and not some
// default answer, which leaves the choice to the caller.
TEST(StandInSettingsTest, AnswerNames) {
  EXPECT_EQ(host::parse_stand_in_answer("ready"), host::StandInAnswer::ready);
  EXPECT_EQ(host::parse_stand_in_answer("fail"), host::StandInAnswer::fail);
  EXPECT_EQ(host::parse_stand_in_answer("silent"), host::StandInAnswer::silent);
  EXPECT_EQ(host::parse_stand_in_answer("Ready"), std::nullopt);
}

}  // namespace
}  // namespace mw::test
