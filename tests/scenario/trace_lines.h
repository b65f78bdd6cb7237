#pragma once
// Reading a run's trace: JSON Lines parsed into objects, with small queries.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mw::test {

using TraceLines = std::vector<nlohmann::json>;

TraceLines parse_trace(const std::string& text);
// Lines of one kind, in order.
TraceLines of_kind(const TraceLines& lines, const std::string& kind);

}  // namespace mw::test
