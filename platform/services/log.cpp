#include "platform/services/log.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/services/trace.h"

namespace mw {
namespace {
bool g_quiet = false;

// The length of the UTF-8 sequence at text[i] and the character it encodes; 0 when the bytes
// there are no well-formed sequence (overlong forms and surrogates included).
std::size_t utf8_sequence(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t least = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Characters that move the cursor, end a line or reorder what follows on a terminal or in a
// log viewer.
bool steers_the_display(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void append_escaped(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += escape;
  }
}
}  // namespace

void set_log_quiet(bool quiet) { g_quiet = quiet; }

void log_line(std::string_view text) {
  if (!g_quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  trace::emit("log", {{"text", std::string(text)}});
}

std::string loggable(std::string_view text, std::size_t max_bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t code = 0;
    const std::size_t length = utf8_sequence(text, i, code);
    const std::size_t taken = length == 0 ? 1 : length;
    if (i + taken > max_bytes) break;
    const std::string_view bytes = text.substr(i, taken);
    if (length == 0 || steers_the_display(code)) {
      append_escaped(out, bytes);
    } else if (code == '\\') {
      out += "\\\\";
    } else {
      out += bytes;
    }
    i += taken;
  }
  if (i < text.size()) out += "...";
  return out;
}

std::string shortened(std::string_view text, std::size_t max_characters) {
  // A UTF-8 continuation byte (10xxxxxx) belongs to the character before it, so the cut never
  // splits one.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (!continuation && ++characters > max_characters) return loggable(text.substr(0, i), i) + "...";
  }
  return loggable(text, text.size());
}

}  // namespace mw
