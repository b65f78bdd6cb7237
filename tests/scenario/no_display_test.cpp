// The game started for a window where there is no display: it says so in one line and ends,
// before it has touched the audio device or the save folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_binary.h"

namespace mw::test {
namespace {

struct NoDisplayCase {
  const char* what;
  EnvChanges env;
};

TEST(NoDisplay, TheGameSaysSoInOneLineAndExitsWithOne) {
  const EnvChanges no_display = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                 {"SDL_VIDEODRIVER", std::nullopt}};
  EnvChanges unreachable = no_display;
  unreachable["DISPLAY"] = ":4711";  // no X server answers there
  // Without a session bus libdbus would try to start one for that display (and leaks when it
  // cannot), while SDL starts up; a bus that is not there keeps the case to the display alone.
  unreachable["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/bus";
  const NoDisplayCase cases[] = {{"no display named", no_display}, {"a display that does not answer", unreachable}};
  for (const auto& c : cases) {
    TempDir dir;
    // A game that ran anyway would end after two seconds, not hang the test.
    auto r = run_binary({"--frames", "120", "--data-dir", dir.path() + "/data"}, c.env);
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(r.err, "no display: use --headless, or run under xvfb-run\n") << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/data")) << c.what;
  }
}

}  // namespace
}  // namespace mw::test
