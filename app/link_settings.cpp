/*
 * Applies links.json from the data folder entry by entry, so a rejected setting costs only itself.
 * Problems end in the log and the caller gets no result to test.
 */
#include "app/link_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/log.h"
#include "shell/links.h"

namespace mw {

void load_link_settings(const std::string& data_dir) {
  std::filesystem::path file = std::filesystem::path(data_dir) / "links.json";
  std::error_code ec;
  const auto kind = std::filesystem::status(file, ec).type();
  if (kind == std::filesystem::file_type::not_found) return;
  // Anything else than a file (a folder, a pipe that might never end) is not opened.
  nlohmann::json doc;
  if (kind == std::filesystem::file_type::regular) {
    std::ifstream in(file);
    // With exceptions turned off, bad text gives a discarded value. That is no object, so it meets
    // the same test as the null left when nothing was read.
    doc = nlohmann::json::parse(in, nullptr, false);
  }
  if (!doc.is_object()) {
    log_line(file.string() + ": not a JSON object of link settings; it is ignored and the default links are used");
    return;
  }
  for (auto& [name, value] : doc.items()) {
    if (!value.is_string() || !set_link_setting(name, value.get<std::string>()))
      log_line(file.string() + ": skipped the setting '" + loggable(name, 256) + "'");
  }
}

}  // namespace mw
