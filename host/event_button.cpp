#include "host/event_button.h"

#include "platform/display/stage.h"

namespace mw::host {

EventButton::EventButton(DisplayObject& button, Stage& stage, int charCode, int keyCode)
    : button_(&button), stage_(stage), charCodeValue_(charCode), keyCodeValue_(keyCode) {
  down_key_ = button_->add_event_callback(event::mouse_down, [this](Event&) {
    held_ = true;
    stage_.key_down(keyCodeValue_);
  });
  // Every pointer up reaches the stage, so a release beside the button ends the press too.
  up_key_ = stage_.add_event_callback(event::mouse_up, [this](Event&) {
    if (!held_) return;
    held_ = false;
    stage_.key_up(keyCodeValue_);
  });
}

EventButton::~EventButton() {
  button_->remove_listener(event::mouse_down, down_key_);
  stage_.remove_listener(event::mouse_up, up_key_);
}

}  // namespace mw::host
