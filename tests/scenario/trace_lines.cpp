/*
 * Turns trace text into one JSON object per non-empty line and picks out those with a given "ev"
 * value, in order; malformed lines throw.
 */
#include "trace_lines.h"

#include <sstream>

namespace mw::test {

TraceLines parse_trace(const std::string& text) {
  TraceLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TraceLines of_kind(const TraceLines& lines, const std::string& kind) {
  TraceLines out;
  for (const auto& l : lines)
    if (l.value("ev", "") == kind) out.push_back(l);
  return out;
}

}  // namespace mw::test
