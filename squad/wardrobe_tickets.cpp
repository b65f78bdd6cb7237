// The ticket panel: opening it from `ticket_bt`, its ticket buttons, the general and gold draws
// and their reveal.
//
// Seams of the rest of the screen: `click_ticket_f` is registered after `click_f`; while
// `ticket_mode` is true the rest of the wardrobe takes no input (the pointer-up handler still
// lets go of the level slider); a reveal's per-frame handler goes through `registrations_`, so
// the exit removes it; the end of a reveal redraws the item panel with `load_man_page` (panel_mode
// 1) or `show_artifact_slots` (panel_mode 2). `panel_ticket_cl`, `up_all_zone` and the reveal clips
// placed there are no pointer targets.
#include "squad/wardrobe.h"

namespace mw {

void Fit::click_ticket_f() {}

}  // namespace mw
