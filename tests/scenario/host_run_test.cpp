// The host in whole runs: the host movie's start-up around the game, a mobile system with a
// config served from a local server, its icons and the interstitial asked for when the level 1
// victory table opens, and the app's pause and resume.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/sdl/png_io.h"
#include "run_binary.h"
#include "scripts.h"
#include "tests/platform/local_http_server.h"
#include "tests/support/case_name.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

// Plays whole headless runs and checks what they left in the trace. run() writes the script, pins
// the date and seed and returns the parsed lines, which the helpers then filter by kind, operation
// or text. Tests that need a config start a LocalHttpServer first, since its address goes into the
// run's settings, and count its hits afterwards. Scripts that depend on the config wait for it
// before they act. Order is checked by frame, or by place in the trace where events may share a
// frame.
const std::string adverts_on =
    R"({"ads":{"videoAdsID":"","appID":"app-1","isTest":"false","bannerID":"banner-1","interID":"inter-1",)"
    R"("timeWait":"60","isShow":"true"}})";

// Script, trace and data all lie under the caller's dir, so a test can put settings into its data
// folder before the call. With an empty url no --config-url is passed, and the binary is left with
// the addresses from those settings, as MobileRun needs.
TraceLines run(const std::string& platform, const std::string& script, const std::string& url, TempDir& dir) {
  write_file(dir.path() + "/script.txt", script);
  std::vector<std::string> args{"--headless", "--script", dir.path() + "/script.txt", "--trace", dir.path() + "/trace",
                                "--data-dir", dir.path() + "/data", "--date", "2026-06-01T12:00:00", "--seed", "7",
                                "--platform", platform};
  if (!url.empty()) args.insert(args.end(), {"--config-url", url});
  auto r = run_binary(args);
  // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
  // returns a value; after a failed run the trace is still parsed and returned.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return parse_trace(read_file(dir.path() + "/trace"));
}

// The outcome of the run's one config line.
std::string config_outcome(const TraceLines& trace) {
  // Every config line is gathered, not just the first, so that a second request in the same run
  // fails the count.
  std::vector<std::string> outcomes;
  for (const auto& l : of_kind(trace, "host"))
    if (l.value("op", "") == "config") outcomes.push_back(l.value("outcome", ""));
  EXPECT_EQ(outcomes.size(), 1u);
  // After a failed count of zero the caller gets an empty string, which matches none of the
  // expected outcomes, instead of a read past the end.
  return outcomes.empty() ? "" : outcomes[0];
}

// The frame of the first line of that kind whose `op` is `op`, or -1.
long long first_frame(const TraceLines& trace, const std::string& kind, const std::string& op) {
  // value() gives an empty op for lines that have none, so they are passed over; operator[] on
  // these const lines needs the key to exist.
  for (const auto& l : trace)
    if (l["ev"] == kind && l.value("op", "") == op) return l["f"];
  return -1;
}

std::vector<std::string> texts(const TraceLines& trace, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : of_kind(trace, "log")) {
    const std::string t = l.value("text", "");
    // rfind with position 0 can match only at the start, so this is a plain prefix test. The whole
    // text is kept, so callers can compare what follows the prefix.
    if (t.rfind(prefix, 0) == 0) out.push_back(t);
  }
  return out;
}

TEST(HostRun, AndroidShowsAnInterstitialWhenTheVictoryTableOpens) {
  LocalHttpServer server;
  server.serve("/android.json", adverts_on);
  TempDir dir;
  const TraceLines trace = run("AND", wait_for_config + first_level_run(400), server.url("/android.json"), dir);
  EXPECT_EQ(server.hits("/android.json"), 1);
  EXPECT_EQ(config_outcome(trace), "ok");
  // Comparing with a one-element list checks two things at once: the text, and that the adverts
  // are set up only once.
  EXPECT_EQ(texts(trace, "veltoTag ads init"), std::vector<std::string>{"veltoTag ads init data"});

  // One walk takes the first frame of each event; -1 means not seen, as frames start at 0.
  long long victory = -1, show = -1, closed = -1;
  for (const auto& l : trace) {
    if (l["ev"] == "run" && l.value("op", "") == "victory" && victory < 0) victory = l["f"];
    if (l["ev"] == "ad" && l.value("op", "") == "show" && show < 0) show = l["f"];
    if (l["ev"] == "ad" && l.value("op", "") == "closed" && closed < 0) closed = l["f"];
  }
  ASSERT_GE(victory, 0);
  // The advert may open in the very frame of the victory, so equal frames pass here, while its
  // closing has to come in a later one.
  EXPECT_GE(show, victory);
  EXPECT_GT(closed, show) << "the advert closes on the clock";
  EXPECT_EQ(texts(trace, "screen Show_Inter").size(), 1u);
}

TEST(HostRun, IosPausesAndResumesWithTheApp) {
  LocalHttpServer server;
  TempDir dir;
  const TraceLines trace =
      run("IOS", std::string(wait_for_config) + "+59 deactivate\n+60 activate\n+30 quit\n", server.url("/ios.json"), dir);
  // Nothing is served at this path, yet the hit is counted: the error outcome comes from the
  // server's answer and not from a request that was never made.
  EXPECT_EQ(server.hits("/ios.json"), 1);
  EXPECT_EQ(config_outcome(trace), "error") << "not found on the server";
  // The advert set-up still runs after a failed config, but logs that it has no data; the desktop
  // test below expects no such line at all.
  EXPECT_EQ(texts(trace, "veltoTag ads init"), std::vector<std::string>{"veltoTag ads init none data"});
  EXPECT_EQ(texts(trace, "veltoTag  pause"), std::vector<std::string>{"veltoTag  pause1  0"});
  EXPECT_EQ(texts(trace, "veltoTag Resume"), std::vector<std::string>{"veltoTag Resume1  60"});
}

TEST(HostRun, TwoIconsFromTheConfigOpenTheirStorePages) {
  LocalHttpServer server;
  server.serve("/android.json",
               R"({"iconConfig":{"iconCount":"2","iconWidth":"50","startX":"650","startY":"20","iconOffesetY":"90"},)"
               R"("featured":{"icon":"","name":"Featured","bundleID":"com.example.featured"},)"
               R"("moreGames":[{"icon":"","name":"Other","bundleID":"com.example.other"}]})");
  TempDir dir;
  // The icons are tapped by their names 0 and 1, the featured game first and then the entry from
  // moreGames, and the addresses below follow that order.
  const TraceLines trace = run("AND", std::string(wait_for_config) + "+1 tap-name 0\n+1 tap-name 1\n+5 quit\n",
                               server.url("/android.json"), dir);
  const TraceLines urls = of_kind(trace, "url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["address"], "http://127.0.0.1/store/apps/details?id=com.example.featured");
  EXPECT_EQ(urls[1]["address"], "http://127.0.0.1/store/apps/details?id=com.example.other");
}

TEST(HostRun, TheHostMovieLoadsTheGameBeneathItsClipsAndSizesItAtScaleOne) {
  TempDir dir;
  const TraceLines trace = run("LNX", "30 quit\n", "", dir);
  std::vector<nlohmann::json> movie, resize;
  for (const auto& l : of_kind(trace, "host")) {
    if (l.value("op", "") == "movie") movie.push_back(l);
    if (l.value("op", "") == "resize") resize.push_back(l);
  }
  ASSERT_EQ(movie.size(), 1u);
  ASSERT_EQ(resize.size(), 1u) << "the content is sized once";
  EXPECT_EQ(movie[0]["width"], 1510);
  EXPECT_EQ(movie[0]["height"], 547);
  // The resize may fall in the same frame as the load but never before it, since the content's
  // size isn't known until then.
  EXPECT_GE(resize[0]["f"], movie[0]["f"]);
  EXPECT_EQ(resize[0]["scale_x"], 1) << "script coordinates stay the game stage's pixels";
  EXPECT_EQ(resize[0]["scale_y"], 1);
  EXPECT_EQ(texts(trace, "765 510").size(), 1u) << "the stage size, when the movie has loaded";
  EXPECT_EQ(texts(trace, "1510 547").size(), 3u) << "the content's size at the load and around the resize";
  const TraceLines shown = of_kind(trace, "text");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].value("path", "").rfind("myLoader.root.", 0), 0u) << "the game movie lies in the host's loader";
}

// A mobile system with adverts on and two icons (the first with an image served beside the
// config): each icon's tap opens its store page, and the level 1 victory table asks for the
// interstitial, which shows at once.
struct MobileRunCase {
  // config_path is the address this platform must ask for; other_path belongs to the other
  // platform and must get no hit.
  std::string platform, config_path, other_path;
};

// gtest finds this by argument-dependent lookup and prints the platform code; without it a failure
// would show the struct's raw bytes.
void PrintTo(const MobileRunCase& c, std::ostream* out) { *out << c.platform; }

class MobileRun : public ::testing::TestWithParam<MobileRunCase> {};

TEST_P(MobileRun, TheIconsOpenTheirStorePagesAndTheVictoryTableShowsAnInterstitial) {
  const MobileRunCase& c = GetParam();
  TempDir dir;
  // The featured icon's image, served beside the config: 20 x 10 pixels, shown 50 wide.
  std::string error;
  ASSERT_TRUE(save_png(RgbaImage(20, 10, 0xFF3E8ED0u), dir.path() + "/icon.png", error)) << error;
  LocalHttpServer server;
  server.serve("/icon.png", read_file(dir.path() + "/icon.png"));
  // Only this platform's path is served, so choosing the wrong address would show both in the hits
  // and in the config outcome.
  server.serve(c.config_path,
               R"({"ads":{"videoAdsID":"","appID":"app-1","isTest":"false","bannerID":"banner-1","interID":"inter-1",)"
               R"("timeWait":"60","isShow":"true"},)"
               R"("iconConfig":{"iconCount":"2","iconWidth":"50","startX":"700","startY":"120","iconOffesetY":"90"},)"
               R"("featured":{"icon":")" + server.url("/icon.png") + R"(","name":"Featured","bundleID":"com.example.featured"},)"
               R"("moreGames":[{"icon":"","name":"Other","bundleID":"com.example.other"}]})");
  // Both addresses in the settings: the platform code picks one.
  std::filesystem::create_directories(dir.path() + "/data");
  // Has to be written before run() starts the binary, which gets no --config-url here and so takes
  // its address from this file.
  write_file(dir.path() + "/data/host.json", nlohmann::json{{"configUrlAndroid", server.url("/android.json")},
                                                            {"configUrlIOS", server.url("/ios.json")}}
                                                 .dump());
  // The image comes over the network at no fixed frame, so the script waits for the icon's loaded
  // line before it taps; the level starts only after both taps.
  const TraceLines trace =
      run(c.platform, std::string(wait_for_config) + "+1 wait-trace icon op=loaded 5000000\n+1 tap-name 0\n+1 tap-name 1\n" +
                          first_level_run(400),
          "", dir);
  EXPECT_EQ(server.hits(c.config_path), 1);
  EXPECT_EQ(server.hits(c.other_path), 0);
  EXPECT_EQ(config_outcome(trace), "ok");
  EXPECT_EQ(server.hits("/icon.png"), 1);
  EXPECT_EQ(texts(trace, "zorn tag icon size"), std::vector<std::string>{"zorn tag icon size 50"});
  const TraceLines urls = of_kind(trace, "url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["address"], "http://127.0.0.1/store/apps/details?id=com.example.featured");
  EXPECT_EQ(urls[1]["address"], "http://127.0.0.1/store/apps/details?id=com.example.other");

  const long long victory = first_frame(trace, "run", "victory");
  // Fatal on purpose: with victory at -1 the frame filter in the loop below would let every line
  // through, and earlier events would be taken for this advert's.
  ASSERT_GE(victory, 0) << "the run reached the victory table";
  EXPECT_EQ(texts(trace, "screen Show_Inter").size(), 1u);
  // Where the interstitial shows, and the banner hidden and (on iOS) the game stopped before it.
  long long show = -1, hidden = -1, stop = -1, at = 0;
  for (const auto& l : trace) {
    // Counts lines, not frames, because hiding, stopping and showing can all fall in one frame,
    // where only their place in the trace tells the order. It rises before the filter, so places
    // refer to the whole trace.
    ++at;
    // Drops what happened before the victory, such as a banner line from the start of the run.
    if (l["f"] < victory) continue;
    // The banner has ad lines too, so the kind must match as well as the op.
    if (l["ev"] == "ad" && l.value("op", "") == "show" && l.value("kind", "") == "interstitial" && show < 0) show = at;
    if (l["ev"] == "ad" && l.value("op", "") == "hidden" && l.value("kind", "") == "banner" && hidden < 0) hidden = at;
    if (l["ev"] == "stage" && l.value("name", "") == "Stop_Game" && stop < 0) stop = at;
  }
  ASSERT_GE(show, 0) << "the first request shows what is loaded";
  // Needed beside the order check: a banner never hidden leaves -1, which is less than show and
  // would pass the next line. The stop check on iOS is paired for the same reason.
  EXPECT_GE(hidden, 0);
  EXPECT_LT(hidden, show);
  if (c.platform == "IOS") {
    EXPECT_GE(stop, 0);
    EXPECT_LT(stop, show);
    EXPECT_EQ(texts(trace, "veltoTag Resume").size(), 1u) << "the game is resumed once the advert closes";
  } else {
    EXPECT_EQ(stop, -1) << "Android does not stop the game for an advert";
  }
}

INSTANTIATE_TEST_SUITE_P(HostRun, MobileRun,
                         ::testing::Values(MobileRunCase{"AND", "/android.json", "/ios.json"},
                                           MobileRunCase{"IOS", "/ios.json", "/android.json"}),
                         [](const ::testing::TestParamInfo<MobileRunCase>& param) { return param.param.platform; });

// Whatever the config server answers, or if it stays silent, the game plays on from the
// preloader to the world map.
struct PlaysOnCase {
  // An empty outcome also switches the test's course: no wait for the config, and a looser check
  // at the end.
  std::string name, path, outcome;  // no outcome: the answer may not come within the run
};

void PrintTo(const PlaysOnCase& c, std::ostream* out) { *out << c.name; }

class GamePlaysOn : public ::testing::TestWithParam<PlaysOnCase> {};

TEST_P(GamePlaysOn, WhateverTheConfigServerAnswers) {
  const PlaysOnCase& c = GetParam();
  LocalHttpServer server;
  // The comma after "true" makes this invalid JSON, so the answer arrives but can't be parsed; the
  // outcome is then "invalid" and not "error".
  server.serve("/malformed.json", R"({"ads": {"isShow": "true",}})");
  TempDir dir;
  // The silent case can't wait for a config line that may never come, or the script would fail on
  // the wait and not on the game.
  const std::string wait = c.outcome.empty() ? "" : wait_for_config;
  const TraceLines trace = run("AND", wait + newcomer_to_map + "+10 quit\n", server.url(c.path), dir);
  bool map = false;
  // Once true it stays true, so later screens can't undo the finding.
  for (const auto& l : of_kind(trace, "screen")) map = map || l.value("label", "") == "map_frame";
  EXPECT_TRUE(map) << "the game reached the world map";
  if (!c.outcome.empty()) {
    EXPECT_EQ(config_outcome(trace), c.outcome);
  } else {
    // config_outcome demands exactly one line, so it can't be used for the silent case: no config
    // line is fine here, but one that does come must report an error.
    for (const auto& l : of_kind(trace, "host")) {
      if (l.value("op", "") == "config") {
        EXPECT_EQ(l.value("outcome", ""), "error");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HostRun, GamePlaysOn,
                         ::testing::Values(PlaysOnCase{"not_found", "/nothing.json", "error"},
                                           PlaysOnCase{"server_error", "/broken", "error"},
                                           PlaysOnCase{"malformed", "/malformed.json", "invalid"},
                                           PlaysOnCase{"silent", "/slow", ""}),
                         CaseName{});

TEST(HostRun, TheDesktopMakesNoAdvertManager) {
  TempDir dir;
  const TraceLines trace = run("LNX", "30 quit\n", "", dir);
  EXPECT_EQ(config_outcome(trace), "error");
  // An empty list is stricter than it looks: even the "none data" line that iOS logs after a
  // failed config must be absent.
  EXPECT_TRUE(texts(trace, "veltoTag ads init").empty());
}

}  // namespace
}  // namespace mw::test
