/*
 * Keeps a text box's definition and current text, with the content bounds pointing into the
 * object's own copy of the definition.
 */
#include "platform/display/text_field.h"

#include "platform/services/trace.h"

namespace mw {

TextField::TextField() { set_content_bounds(&def_.box); }

TextField::TextField(const TextFieldDef& def) : def_(def), text_(def.text) {
  set_name(def.instance_name);
  set_content_bounds(&def_.box);
}

void TextField::set_text(std::string t) {
  // Setting the text it already has leaves no trace line.
  if (t == text_) return;
  text_ = std::move(t);
  if (trace::enabled() && !stand_in) trace::emit("text", {{"path", path()}, {"text", text_}});
}

TextField* NullObject<TextField>::get() { return fresh_stand_in<TextField>(); }

}  // namespace mw
