#pragma once
// The host's configuration: where the remote config lives for each system, the app store's
// address, the HTTP timeout, and how the stand-in advert networks answer. Read from `host.json`
// in the data folder when there is one; the desktop's defaults contact no address at all.
#include <string>

#include "host/ad_mgr.h"
#include "host/os_flags.h"
#include "host/stand_in_settings.h"

namespace mw::host {

struct HostSettings {
  std::string urlJsonAndroid;  // empty: no request, the config ends in an error at once
  std::string urlJsonIOS;
  std::string store_address = "http://127.0.0.1/";  // the icons' store pages live under it
  double http_timeout_ms = 10'000;
  StandInSettings stand_ins;
  AdSettings ads;

  // The iOS address on iOS, the Android one on every other system (the desktop too).
  const std::string& urlJson(OsFlags os) const { return os.isIos ? urlJsonIOS : urlJsonAndroid; }
};

// `host.json` of the data folder over the defaults: {"configUrlAndroid", "configUrlIOS",
// "storeAddress", "httpTimeoutMs", "adverts" ("ready"|"fail"|"silent"), "advertLoadMs",
// "advertShowMs", "videoSupported"}. A value of the wrong type or range is reported and skipped;
// a file that is not a JSON object is reported and ignored.
HostSettings load_host_settings(const std::string& data_dir);

}  // namespace mw::host
