#pragma once
// Reading the trace: JSON Lines parsed into objects, with small queries; and a sink that keeps
// every line a test's run traces.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "platform/services/trace.h"

namespace mw::test {

using TraceLines = std::vector<nlohmann::json>;

// The lines of a trace text, blank lines skipped.
inline TraceLines parse_trace(const std::string& text) {
  TraceLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Lines of one kind, in order.
inline TraceLines of_kind(const TraceLines& lines, const std::string& kind) {
  TraceLines out;
  for (const auto& l : lines)
    if (l.value("ev", "") == kind) out.push_back(l);
  return out;
}

// Keeps the trace's lines from start() until stop(); it stops at the latest when it goes.
class TraceCapture {
 public:
  TraceCapture() = default;
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  ~TraceCapture() { stop(); }

  // Becomes the trace's sink.
  void start() {
    trace::set_sink([this](const std::string& line) { lines_.push_back(nlohmann::json::parse(line)); });
    started_ = true;
  }
  // Turns the trace off again.
  void stop() {
    if (!started_) return;
    trace::set_sink({});
    started_ = false;
  }

  void clear() { lines_.clear(); }
  const TraceLines& lines() const { return lines_; }
  // Lines of one kind, in order.
  TraceLines of_kind(const std::string& kind) const { return test::of_kind(lines_, kind); }

 private:
  TraceLines lines_;
  bool started_ = false;
};

}  // namespace mw::test
