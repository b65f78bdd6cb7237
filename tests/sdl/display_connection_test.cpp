// Which video drivers the game tries: only those of a display the session names, so that a
// machine without one is never given SDL's invisible fallback.
#include "platform/sdl/display_connection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mw {
namespace {

struct DriverCase {
  const char* what;
  std::map<std::string, std::string> env;
  std::optional<std::string> drivers;
};

TEST(DisplayConnection, TriesOnlyTheDisplaysTheSessionNames) {
  const DriverCase cases[] = {
      {"nothing set: no display", {}, ""},
      {"empty values count as unset", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, ""},
      {"X11", {{"DISPLAY", ":0"}}, "x11"},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland"},
      {"both: Wayland first", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "wayland,x11"},
      {"an explicit driver decides", {{"SDL_VIDEODRIVER", "kmsdrm"}}, std::nullopt},
      {"an explicit driver decides over a display", {{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ":0"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto env = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(video_drivers_to_try(env), c.drivers) << c.what;
  }
}

}  // namespace
}  // namespace mw
