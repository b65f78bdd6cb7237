#pragma once
// Diagnostic log: one line to stderr and, when tracing, a {"ev":"log","text":...} line.
#include <string_view>

namespace mw {
void log_line(std::string_view text);
// Silences stderr output (tests that provoke warnings on purpose); the trace still sees them.
void set_log_quiet(bool quiet);
}  // namespace mw
