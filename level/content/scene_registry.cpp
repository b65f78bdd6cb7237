#include "level/content/scene_registry.h"

namespace mw {

// No level files are read yet: every level builds empty.
bool run_scene_builder(Game&, std::string_view) { return false; }

}  // namespace mw
