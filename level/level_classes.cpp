#include "level/level_classes.h"

#include "level/game.h"
#include "platform/display/runtime.h"

namespace mw {

void register_level_classes() { runtime::register_class<Game>("Game"); }

}  // namespace mw
