/*
 * Announces a result panel at once if it is already on the stage when constructed, and otherwise
 * waits for added_to_stage to do it.
 */
#include "level/result_panel.h"

#include "platform/display/runtime.h"
#include "platform/display/stage.h"

namespace mw {

ResultPanel::ResultPanel(std::string_view symbol) : MovieClip(symbol) {
  add_frame_script(1, [this] { stop(); });
  stop();
  if (stage())
    initStage();
  else
    registrations_.add_event_listener(*this, event::added_to_stage, this, &ResultPanel::initStage);
}

void ResultPanel::initStage() { runtime::stage().dispatch_named("Show_Inter"); }

}  // namespace mw
