#pragma once
#include <string>

namespace mw {
// Reads `links.json` of the data folder when there is one: {"portal": "https://...", ...}.
// Unknown names and values that are not strings are reported and skipped. A file that cannot be
// read as a JSON object (half written, say, or a folder in its place) is reported in one log
// line and ignored: the defaults stay, and the game starts.
void load_link_settings(const std::string& data_dir);
}  // namespace mw
