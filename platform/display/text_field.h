#pragma once
#include <string>

#include "platform/display/display_object.h"

namespace mw {

// A text box. Setting the text emits a trace line {"ev":"text","path":...,"text":...}.
class TextField : public DisplayObject {
 public:
  // The box counts for bounds and hits (as the authored box of a text field does).
  TextField();
  explicit TextField(const TextFieldDef& def);
  TextField* as_text_field() override { return this; }

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  const TextFieldDef& format() const { return def_; }
  void set_text_color(unsigned rgb) { def_.color = rgb; }

 private:
  TextFieldDef def_;
  std::string text_;
};

template <>
struct NullObject<TextField> {
  static constexpr bool available = true;
  static constexpr const char* name = "text field";
  static TextField* get();
};

}  // namespace mw
