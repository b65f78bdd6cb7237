/*
 * Picks the folders for assets, levels and saves: an explicit option wins, then a place derived
 * from the executable or the environment, then a path relative to the working directory.
 */
#include "app/paths.h"

#include <cstdlib>
#include <filesystem>

namespace mw {
namespace fs = std::filesystem;

namespace {
// Assets/<name> in the app's folder or the nearest folder above it that holds `marker`.
std::string beside_app(const std::string& name, const std::string& marker) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the executable's folder, so /a/build/app/x tries /a/build/app, /a/build, then
    // /a; the root itself is not tried. The marker keeps an Assets folder without the wanted file
    // from ending the search.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      fs::path candidate = dir / "Assets" / name;
      if (fs::exists(candidate / marker, ec)) return candidate.string();
    }
  }
  return "Assets/" + name;
}
}  // namespace

std::string asset_dir(const Options& options) {
  if (!options.assets_dir.empty()) return options.assets_dir;
  return beside_app("mewrance2web", "Animation.json");
}

std::string levels_dir(const Options& options) {
  if (!options.levels_dir.empty()) return options.levels_dir;
  return beside_app("levels", "level_01.txt");
}

std::string data_dir(const Options& options) {
  if (!options.data_dir.empty()) return options.data_dir;
  // An empty variable counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "mewrance").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/mewrance").string();
  return ".mewrance";
}

}  // namespace mw
