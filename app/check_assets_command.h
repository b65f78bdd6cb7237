#pragma once
// `mewrance check-assets [DIR]`: loads the pack and checks it against asset_requirements().
#include <ostream>
#include <string>

namespace mw {

// 0 when the pack loads and meets every requirement; 2 otherwise, with the reasons on `err`.
int run_check_assets(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace mw
