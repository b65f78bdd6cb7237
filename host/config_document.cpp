/*
 * Strips a byte-order mark, checks size and nesting on the raw text, and only then parses it.
 */
#include "host/config_document.h"

namespace mw::host {

namespace {
// The deepest nesting of arrays and objects outside strings; stops counting past `limit`.
int nesting_depth(std::string_view text, int limit) {
  // Brackets inside strings do not count, and an escaped quote does not end a string.
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      // Leaves at the first level past the limit: the 65th open bracket returns 65 against a limit
      // of 64.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

std::optional<nlohmann::json> parse_config_document(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  if (text.size() > config_max_bytes || nesting_depth(text, config_max_depth) > config_max_depth) return std::nullopt;
  // With exceptions off, bad syntax gives a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

}  // namespace mw::host
