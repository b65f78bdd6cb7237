#pragma once
namespace mw {
// Links the world map's classes (map, preview) to their pack symbols.
void register_map_classes();
}  // namespace mw
