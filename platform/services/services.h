#pragma once
// The platform services the game reaches: set up once by the app (real or null backends),
// replaced by tests. Game code never owns them.
#include <functional>
#include <string>

namespace mw {

class Audio;
class HttpClient;
class Store;

struct Services {
  Audio* audio = nullptr;
  HttpClient* http = nullptr;
  // Opens (once, then cached) the named persistent store.
  std::function<Store&(const std::string& name)> store;
  // Milliseconds since the epoch of the (injectable) clock.
  std::function<double()> now_ms;
  // Uniform in [0, 1) from the one seeded generator.
  std::function<double()> random;
  // "AND", "IOS" or the desktop's own code.
  std::string platform_code = "LNX";
  // Address of the remote config document (empty: the platform's default).
  std::string config_url;
};

Services& services();

}  // namespace mw
