#include "shell/map/map_classes.h"

namespace mw {
void register_map_classes() {}
}  // namespace mw
