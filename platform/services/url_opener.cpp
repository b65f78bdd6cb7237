/*
 * Checks a web address by hand-written parsing and, if it passes, hands it to a replaceable
 * launcher, which by default spawns the desktop's opener program. The checks narrow step by step:
 * allowed characters, percent escapes, scheme, then the authority cut out before the path. One
 * launcher object is shared between set_url_launcher and open_url without a lock. Success means
 * that the launcher reported a start, or that the launcher is empty; the opener's exit status is
 * discarded.
 */
#include "platform/services/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace mw {
namespace {

#ifdef __APPLE__
constexpr const char* desktop_opener = "open";
#else
constexpr const char* desktop_opener = "xdg-open";
#endif

// The static is built on first use and returned by reference, so an assignment through it changes
// what the next open_url calls.
Launcher& installed_launcher() {
  static Launcher launcher = spawn_detached;
  return launcher;
}

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Unreserved, reserved and '%' of RFC 3986; everything else must arrive percent-encoded.
bool is_address_char(char c) {
  return is_alpha(c) || is_digit(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Empty text passes, so callers that need at least one character check that themselves.
bool all_of(std::string_view text, bool (*pred)(char)) {
  for (char c : text)
    if (!pred(c)) return false;
  return true;
}

bool is_host_name_char(char c) { return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_'; }
bool is_ip6_char(char c) { return is_hex(c) || c == ':' || c == '.'; }

// An escape needs two hex digits after the percent sign: in "a%4" i is 1 and i + 2 equals the size
// 3, so it is refused before reading past the end.
bool has_valid_escapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '%' && (i + 2 >= text.size() || !is_hex(text[i + 1]) || !is_hex(text[i + 2]))) return false;
  return true;
}

bool starts_with_any_case(std::string_view text, std::string_view lower_prefix) {
  if (text.size() < lower_prefix.size()) return false;
  for (std::size_t i = 0; i < lower_prefix.size(); ++i)
    if (to_lower(text[i]) != lower_prefix[i]) return false;
  return true;
}

// Removes an http:// or https:// prefix (any case); false when there is none.
bool strip_scheme(std::string_view& address) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (starts_with_any_case(address, scheme)) {
      address.remove_prefix(scheme.size());
      return true;
    }
  }
  return false;
}

// [userinfo@]host[:port] with a non-empty host name or a bracketed IPv6 literal.
bool is_valid_authority(std::string_view authority) {
  // The last '@' ends the userinfo, so "a@b@host" is judged by "host".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    // For "[::1]:80" close is 4: "::1" is checked and ":80" is left as the port. A close of 1
    // means empty brackets.
    const auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1 || !all_of(authority.substr(1, close - 1), is_ip6_char))
      return false;
    port = authority.substr(close + 1);
  } else {
    const auto colon = authority.find(':');
    const auto host = authority.substr(0, colon);
    if (host.empty() || !all_of(host, is_host_name_char)) return false;
    port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
  }
  // A bare colon with no digits passes.
  return port.empty() || (port.front() == ':' && all_of(port.substr(1), is_digit));
}

}  // namespace

bool is_openable_address(std::string_view address) {
  if (!all_of(address, is_address_char) || !has_valid_escapes(address) || !strip_scheme(address)) return false;
  return is_valid_authority(address.substr(0, address.find_first_of("/?#")));
}

bool open_url(std::string_view address) {
  if (!is_openable_address(address)) {
    log_line("url: refused " + loggable(address, 512));
    return false;
  }
  // Traced before launching, so the line appears even when the launch fails or the launcher is
  // empty.
  trace::emit("url", {{"address", std::string(address)}});
  const Launcher& launch = installed_launcher();
  if (!launch) return true;
  if (launch({desktop_opener, std::string(address)})) return true;
  log_line(std::string("url: could not start ") + desktop_opener);
  return false;
}

void set_url_launcher(Launcher launcher) { installed_launcher() = std::move(launcher); }

bool spawn_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from argv, which outlives the spawn call.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    log_line("spawn " + loggable(argv[0], 512) + ": " + std::generic_category().message(error));
    return false;
  }
  // Without a wait the exited child would stay a zombie; the thread copies pid because it outlives
  // this call.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace mw
