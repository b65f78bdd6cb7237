// The host in whole runs: a mobile system with a config served from a local server, the
// interstitial asked for when the level 1 victory table opens, and the app's pause and resume.
#include <gtest/gtest.h>

#include <string>

#include "run_binary.h"
#include "scripts.h"
#include "tests/platform/local_http_server.h"
#include "tests/support/trace_capture.h"

namespace mw::test {
namespace {

const std::string adverts_on =
    R"({"ads":{"videoAdsID":"","appID":"app-1","isTest":"false","bannerID":"banner-1","interID":"inter-1",)"
    R"("timeWait":"60","isShow":"true"}})";

TraceLines run(const std::string& platform, const std::string& script, const std::string& url, TempDir& dir) {
  write_file(dir.path() + "/script.txt", script);
  std::vector<std::string> args{"--headless", "--script", dir.path() + "/script.txt", "--trace", dir.path() + "/trace",
                                "--data-dir", dir.path() + "/data", "--date", "2026-06-01T12:00:00", "--seed", "7",
                                "--platform", platform};
  if (!url.empty()) args.insert(args.end(), {"--config-url", url});
  auto r = run_binary(args);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return parse_trace(read_file(dir.path() + "/trace"));
}

std::vector<std::string> texts(const TraceLines& trace, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : of_kind(trace, "log")) {
    const std::string t = l.value("text", "");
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
  const TraceLines host = of_kind(trace, "host");
  ASSERT_EQ(host.size(), 1u);
  EXPECT_EQ(host[0]["outcome"], "ok");
  EXPECT_EQ(texts(trace, "veltoTag ads init"), std::vector<std::string>{"veltoTag ads init data"});

  long long victory = -1, show = -1, closed = -1;
  for (const auto& l : trace) {
    if (l["ev"] == "run" && l.value("op", "") == "victory" && victory < 0) victory = l["f"];
    if (l["ev"] == "ad" && l.value("op", "") == "show" && show < 0) show = l["f"];
    if (l["ev"] == "ad" && l.value("op", "") == "closed" && closed < 0) closed = l["f"];
  }
  ASSERT_GE(victory, 0);
  EXPECT_GE(show, victory);
  EXPECT_GT(closed, show) << "the advert closes on the clock";
  EXPECT_EQ(texts(trace, "screen Show_Inter").size(), 1u);
}

TEST(HostRun, IosPausesAndResumesWithTheApp) {
  LocalHttpServer server;
  TempDir dir;
  const TraceLines trace =
      run("IOS", std::string(wait_for_config) + "+59 deactivate\n+60 activate\n+30 quit\n", server.url("/ios.json"), dir);
  EXPECT_EQ(server.hits("/ios.json"), 1);
  EXPECT_EQ(of_kind(trace, "host").at(0)["outcome"], "error") << "not found on the server";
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
  const TraceLines trace = run("AND", std::string(wait_for_config) + "+1 tap-name 0\n+1 tap-name 1\n+5 quit\n",
                               server.url("/android.json"), dir);
  const TraceLines urls = of_kind(trace, "url");
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["address"], "http://127.0.0.1/store/apps/details?id=com.example.featured");
  EXPECT_EQ(urls[1]["address"], "http://127.0.0.1/store/apps/details?id=com.example.other");
}

TEST(HostRun, TheDesktopMakesNoAdvertManager) {
  TempDir dir;
  const TraceLines trace = run("LNX", "30 quit\n", "", dir);
  EXPECT_EQ(of_kind(trace, "host").at(0)["outcome"], "error");
  EXPECT_TRUE(texts(trace, "veltoTag ads init").empty());
}

}  // namespace
}  // namespace mw::test
