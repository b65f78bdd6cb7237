#pragma once
namespace mw {

// Links the level screen and its result panels to their pack symbols.
void register_level_classes();

}  // namespace mw
