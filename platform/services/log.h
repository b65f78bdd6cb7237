#pragma once
// Diagnostic log: one line to stderr and, when tracing, a {"ev":"log","text":...} line.
#include <cstddef>
#include <string>
#include <string_view>

namespace mw {
void log_line(std::string_view text);
// Silences stderr output (tests that provoke warnings on purpose); the trace still sees them.
void set_log_quiet(bool quiet);

// Text from outside the program (a config value, a server's or an SDK's message, a name read
// from a settings file) made safe to put into a log line: a terminal shows it as the characters
// it is, on the line it belongs to. Control characters (C0, DEL and the C1 range, also as UTF-8),
// the Unicode line and paragraph separators and the bidirectional overrides, and bytes that are
// not UTF-8 are written as \xNN per byte, and a backslash as \\, so every output reads back to
// one input. At most `max_bytes` of the text are kept, never half a character; "..." marks a cut.
std::string loggable(std::string_view text, std::size_t max_bytes = 2048);

// A name or an argument from outside as an error message quotes it: at most its first
// `max_characters` characters (a line of a hostile file may be a megabyte long), cut between whole
// UTF-8 sequences and marked "..." when cut, then made loggable.
std::string shortened(std::string_view text, std::size_t max_characters = 200);
}  // namespace mw
