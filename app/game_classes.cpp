/*
 * Runs the class registration of the shell, map, level and squad modules in one call.
 */
#include "app/game_classes.h"

#include "level/level_classes.h"
#include "shell/map/map_classes.h"
#include "shell/shell_classes.h"
#include "squad/squad_classes.h"

namespace mw {
void register_game_classes() {
  register_shell_classes();
  register_map_classes();
  register_level_classes();
  register_squad_classes();
}
}  // namespace mw
