#pragma once
#include <string>

#include "app/options.h"

namespace mw {
// The asset pack folder: --assets, else Assets/mewrance2web next to the build's app folder.
std::string asset_dir(const Options& options);
// The folder of the level files: --levels-dir, else Assets/levels next to the build's app folder.
std::string levels_dir(const Options& options);
// The folder of the stores: --data-dir, else the per-user data folder.
std::string data_dir(const Options& options);
}  // namespace mw
