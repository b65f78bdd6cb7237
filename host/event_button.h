#pragma once
// An on-screen button that stands for a key: pressing it sends a key-down on the stage,
// letting go (on the button or anywhere else, as when a finger slides off) the key-up.
// The game cannot tell these keys from the keyboard's.
#include "platform/display/handler_key.h"
#include "platform/display/ref.h"

namespace mw {
class DisplayObject;
class Stage;
}  // namespace mw

namespace mw::host {

class EventButton {
 public:
  EventButton(DisplayObject& button, Stage& stage, int charCode, int keyCode);
  ~EventButton();
  EventButton(const EventButton&) = delete;
  EventButton& operator=(const EventButton&) = delete;

  int charCodeValue() const { return charCodeValue_; }
  int keyCodeValue() const { return keyCodeValue_; }

 private:
  Ref<DisplayObject> button_;
  Stage& stage_;
  int charCodeValue_, keyCodeValue_;
  bool held_ = false;
  HandlerKey down_key_, up_key_;
};

}  // namespace mw::host
