/*
 * Turns the session's environment into a driver list, starts SDL's video subsystem with it, and
 * ties one use of that subsystem to the returned object.
 */
#include "platform/sdl/display_connection.h"

#include <SDL.h>

#include <cstdlib>

namespace mw {
namespace {
bool is_set(const EnvLookup& env, const char* name) {
  const char* value = env(name);
  return value != nullptr && *value != '\0';
}
}  // namespace

std::optional<std::string> video_drivers_to_try(const EnvLookup& env) {
  if (is_set(env, "SDL_VIDEODRIVER")) return std::nullopt;
  std::string drivers;
  if (is_set(env, "WAYLAND_DISPLAY")) drivers = "wayland";
  // With both variables set the list is "wayland,x11"; with DISPLAY alone it is "x11", without a
  // leading comma.
  if (is_set(env, "DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
  return drivers;
}

std::unique_ptr<DisplayConnection> DisplayConnection::open() {
  const auto drivers = video_drivers_to_try([](const char* name) { return std::getenv(name); });
  if (drivers && drivers->empty()) return nullptr;
  if (drivers) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers->c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return std::unique_ptr<DisplayConnection>(new DisplayConnection());
}

// SDL counts the starts of a subsystem, so this undoes only the one made in open().
DisplayConnection::~DisplayConnection() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace mw
