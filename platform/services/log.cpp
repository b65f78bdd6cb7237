/*
 * Sends each line to stderr unless quiet, and to the trace either way.
 */
#include "platform/services/log.h"

#include <cstdio>
#include <string>

#include "platform/services/trace.h"

namespace mw {
namespace {
bool g_quiet = false;
}

void set_log_quiet(bool quiet) { g_quiet = quiet; }

void log_line(std::string_view text) {
  // The explicit length is needed because a string_view need not end in a null.
  if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  trace::emit("log", {{"text", std::string(text)}});
}
}  // namespace mw
