// The wardrobe's tutorial steps.
//
// Seams of the rest of the screen: `start_tutorial` is the last step of the opening, after the
// opening page is drawn and every handler is registered. Switching the input off removes
// `map_drag_f`, `map_up_f` and `click_f` from `registrations_` (the lost-press handler
// `pointer_cancel_f` stays); registering them again puts them at the end of their events'
// orders. Tips go into `panel_zone`, which is no pointer target, so a tip never takes the exit
// button's click. `open_artifact_panel` opens the artifact panel as its button does.
#include "squad/wardrobe.h"

namespace mw {

void Fit::start_tutorial() {}

}  // namespace mw
