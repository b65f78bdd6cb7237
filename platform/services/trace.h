#pragma once
// The trace: JSON Lines, one object per event, {"f":frame,"ev":kind,...}. It is the
// seam through which whole-game tests observe a run. Disabled unless a sink is set.
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace mw::trace {

using Sink = std::function<void(const std::string& line)>;

// Installs the sink (empty function disables tracing).
void set_sink(Sink sink);
// Installs an observer that sees every line as an object, with or without a sink (a script
// that waits for a trace line needs no trace file). Empty function removes it.
using Observer = std::function<void(const nlohmann::ordered_json& line)>;
void set_observer(Observer observer);
// Whether anybody receives the lines (a sink or an observer).
bool enabled();
// The frame number (loop tick) stamped into every line.
void set_frame(long long frame);
long long frame();

// Writes one line: {"f":frame,"ev":kind, ...fields}. Fields must be a JSON object or null.
void emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

}  // namespace mw::trace
