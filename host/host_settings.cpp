/*
 * Starts from the default settings and lays the entries of `host.json` over them one at a time.
 * Each entry goes through `apply`, whose setters write a field only after the value has passed its
 * checks, so a refused entry leaves the default in place and the others still count.
 */
#include "host/host_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/log.h"

namespace mw::host {

namespace {
bool set_text(std::string& field, const nlohmann::json& value) {
  if (!value.is_string()) return false;
  field = value.get<std::string>();
  return true;
}

// Milliseconds between 0 and a day.
bool set_ms(double& field, const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double ms = value.get<double>();
  // Written as a negated range test so that NaN is refused as well.
  if (!(ms >= 0 && ms <= 86'400'000)) return false;
  field = ms;
  return true;
}

// False means an unknown name or an unusable value; the caller logs both the same way.
bool apply(HostSettings& s, const std::string& name, const nlohmann::json& value) {
  if (name == "configUrlAndroid") return set_text(s.urlJsonAndroid, value);
  if (name == "configUrlIOS") return set_text(s.urlJsonIOS, value);
  if (name == "storeAddress") return set_text(s.store_address, value);
  if (name == "httpTimeoutMs") {
    // Goes through a local because zero, which `set_ms` accepts for the advert delays, is refused
    // as a timeout.
    double ms = 0;
    if (!set_ms(ms, value) || ms <= 0) return false;
    s.http_timeout_ms = ms;
    return true;
  }
  if (name == "advertLoadMs") return set_ms(s.stand_ins.load_ms, value);
  if (name == "advertShowMs") return set_ms(s.stand_ins.show_ms, value);
  if (name == "videoSupported" && value.is_boolean()) {
    s.stand_ins.video_supported = value.get<bool>();
    return true;
  }
  if (name == "adverts" && value.is_string()) {
    const auto answer = parse_stand_in_answer(value.get<std::string>());
    if (answer) s.stand_ins.answer = *answer;
    return answer.has_value();
  }
  return false;
}
}  // namespace

HostSettings load_host_settings(const std::string& data_dir) {
  HostSettings settings;
  if (data_dir.empty()) return settings;
  const std::filesystem::path file = std::filesystem::path(data_dir) / "host.json";
  std::error_code ec;
  // The `error_code` overload reports a missing or unreadable path as false instead of throwing,
  // and the defaults are returned.
  if (!std::filesystem::is_regular_file(file, ec)) return settings;
  std::ifstream in(file);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log_line(file.string() + ": not a JSON object of host settings; it is ignored");
    return settings;
  }
  for (const auto& [name, value] : doc.items()) {
    if (!apply(settings, name, value)) log_line(file.string() + ": skipped the setting '" + loggable(name, 256) + "'");
  }
  return settings;
}

}  // namespace mw::host
