/*
 * Ties class names to the code that builds their clips; both result tables share ResultPanel, told
 * apart by name.
 */
#include "level/level_classes.h"

#include "level/game.h"
#include "level/result_panel.h"
#include "platform/display/runtime.h"

namespace mw {

void register_level_classes() {
  runtime::register_class<Game>("Game");
  for (const char* panel : {"final_table_vaz", "final_table2_vaz"})
    runtime::register_class(panel, [panel] { return Ref<MovieClip>(make<ResultPanel>(panel)); });
}

}  // namespace mw
