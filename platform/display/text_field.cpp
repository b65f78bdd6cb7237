#include "platform/display/text_field.h"


#include "platform/services/trace.h"

namespace mw {

TextField::TextField(const TextFieldDef& def) : def_(def), text_(def.text) { set_name(def.instance_name); }

void TextField::set_text(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  if (trace::enabled() && !stand_in) trace::emit("text", {{"path", path()}, {"text", text_}});
}

std::optional<Rect> TextField::content_bounds() const { return Rect{def_.box.x, def_.box.y, def_.box.w, def_.box.h}; }

TextField* NullObject<TextField>::get() { return fresh_stand_in<TextField>(); }

}  // namespace mw
