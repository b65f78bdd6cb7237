#pragma once
// The connection to the desktop's display, made before anything else of SDL starts, so that a
// machine without a display is told so at once.
//
// Left to itself, SDL falls back to its invisible offscreen driver when no display answers,
// and the game would run unseen. So the drivers tried are the ones the session names:
// Wayland when WAYLAND_DISPLAY is set, X11 when DISPLAY is set, in that order. An explicit
// SDL_VIDEODRIVER (a console's kmsdrm, the tests' dummy) is the user's choice and is used as
// it stands.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mw {

using EnvLookup = std::function<const char*(const char*)>;

// The SDL video drivers to try, comma-separated; "" when the session has no display at all;
// nullopt when SDL_VIDEODRIVER decides.
std::optional<std::string> video_drivers_to_try(const EnvLookup& env);

class DisplayConnection {
 public:
  // nullptr when no display can be reached.
  static std::unique_ptr<DisplayConnection> open();
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

 private:
  DisplayConnection() = default;
};

}  // namespace mw
