#include "app/game_classes.h"

#include "audio/zvuk.h"
#include "platform/runtime.h"
#include "shell/figure_classes.h"
#include "shell/map/map_classes.h"
#include "shell/shell_classes.h"

namespace mw {
void register_game_classes() {
  runtime::register_class<Zvuk>("Zvuk");
  register_shell_classes();
  register_shell_figure_classes();
  register_map_classes();
}
}  // namespace mw
