#pragma once
#include <string>

namespace mw {
// Reads `links.json` of the data folder when there is one: {"portal": "https://...", ...}.
// Unknown names and values that are not strings are reported and skipped. Returns false (with
// the reason in `error`) only when the file exists but cannot be read as a JSON object.
bool load_link_settings(const std::string& data_dir, std::string& error);
}  // namespace mw
