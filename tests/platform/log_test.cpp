// Outside text in a log line: whatever its bytes, a terminal shows it as plain characters on
// the one line it belongs to, and the escaped form reads back to one text only.
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

TEST(Loggable, OutsideTextCannotSteerTheTerminalOrForgeALine) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t max_bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "banner-1", 2048, "banner-1"},
      {"a newline that would start a forged line", "id\n[store] saved", 2048, R"(id\x0A[store] saved)"},
      {"a carriage return that would overwrite the line", "id\rfake", 2048, R"(id\x0Dfake)"},
      {"terminal escape sequences", "\x1b[2J\x1b]0;title\x07", 2048, R"(\x1B[2J\x1B]0;title\x07)"},
      {"DEL", "a\x7f", 2048, R"(a\x7F)"},
      {"the one-byte CSI as UTF-8", "\xC2\x9B" "31m", 2048, R"(\xC2\x9B31m)"},
      {"a bidirectional override", "abc\xE2\x80\xAE" "fed", 2048, R"(abc\xE2\x80\xAEfed)"},
      {"the Unicode line separator", "a\xE2\x80\xA8" "b", 2048, R"(a\xE2\x80\xA8b)"},
      {"bytes that are no UTF-8", "a\x9B\xFF\xC0\xAF", 2048, R"(a\x9B\xFF\xC0\xAF)"},
      {"a surrogate", "\xED\xA0\x80", 2048, R"(\xED\xA0\x80)"},
      {"a backslash, so an escape cannot be faked", R"(a\x0A)", 2048, R"(a\\x0A)"},
      {"letters beyond ASCII stay", "caf\xC3\xA9 \xF0\x9F\x90\x88", 2048, "caf\xC3\xA9 \xF0\x9F\x90\x88"},
      {"a NUL byte", std::string("a\0b", 3), 2048, R"(a\x00b)"},
      {"cut at the limit", "abcdef", 4, "abcd..."},
      {"never half a character", "ab\xC3\xA9", 3, "ab..."},
      {"nothing cut at exactly the limit", "abcd", 4, "abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(loggable(c.text, c.max_bytes), c.shown) << c.what;
}

// A quoted name is cut by characters, not bytes, and is escaped after the cut, so an escape that
// lengthens the text never pushes a character out.
TEST(Shortened, QuotesAtMost200CharactersOfANameAndEscapesThem) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"200 characters stay whole", std::string(200, 'a'), std::string(200, 'a')},
      {"the 201st is cut", std::string(201, 'a'), std::string(200, 'a') + "..."},
      {"a two-byte character counts once", std::string(199, 'a') + "\xC3\xA9", std::string(199, 'a') + "\xC3\xA9"},
      {"and is never split", std::string(200, 'a') + "\xC3\xA9", std::string(200, 'a') + "..."},
      {"a newline is escaped, not counted twice", "\n" + std::string(199, 'b'), "\\x0A" + std::string(199, 'b')},
  };
  for (const Case& c : cases) EXPECT_EQ(shortened(c.text), c.shown) << c.what;
}

}  // namespace
}  // namespace mw
