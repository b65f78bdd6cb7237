#pragma once
// Opening an address in the user's browser. Only absolute http and https addresses pass,
// and the desktop opener is started with an argument vector, never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Starts argv[0] (looked up on PATH) with the given arguments; false when it could not start.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

// An absolute http:// or https:// address (scheme in any case) with a host, made only of
// the characters an address may contain: no whitespace, no control bytes, no quotes.
bool is_openable_address(std::string_view address);

// Opens an openable address with the installed launcher as {opener, address} and traces
// {"ev":"url","address":...}. Anything else is refused and logged. Main thread only.
bool open_url(std::string_view address);

// Replaces the launcher. An empty launcher makes open_url only trace (headless runs).
void set_url_launcher(Launcher launcher);

// The default launcher: posix_spawnp without waiting; the child is reaped in the background.
bool spawn_detached(const std::vector<std::string>& argv);

}  // namespace mw
