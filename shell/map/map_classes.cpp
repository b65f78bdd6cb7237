/*
 * Registers the Map class with the runtime under the name "Map".
 */
#include "shell/map/map_classes.h"

#include "platform/display/runtime.h"
#include "shell/map/map.h"

namespace mw {
void register_map_classes() { runtime::register_class<Map>("Map"); }
}  // namespace mw
