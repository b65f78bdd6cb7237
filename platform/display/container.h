#pragma once
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace mw {

class Container : public DisplayObject {
 public:
  Container() { is_container_ = true; }
  // Children that outlive their container are left without a parent.
  ~Container() override;
  Container* as_container() override { return this; }

  // Adds on top (or at index); a child that has a parent moves here.
  Ref<DisplayObject> add_child(Ref<DisplayObject> child);
  Ref<DisplayObject> add_child_at(Ref<DisplayObject> child, int index);
  void remove_child(DisplayObject* child);
  void remove_child_at(int index);
  bool contains(const DisplayObject* o) const;  // itself or a descendant
  int child_index(const DisplayObject* child) const;  // -1 when not a child
  void set_child_index(DisplayObject* child, int index);
  int num_children() const { return static_cast<int>(children_.size()); }
  Ref<DisplayObject> child_at(int index) const;
  const std::vector<Ref<DisplayObject>>& children() const { return children_; }

  // First child of that instance name in child order, or an empty handle (using an empty
  // handle is counted as a miss). A dotted path ("panel.hp_tx") walks down.
  Ref<DisplayObject> child(std::string_view path) const;
  Ref<MovieClip> clip(std::string_view path) const;
  Ref<TextField> text_field(std::string_view path) const;

  // Pointer targeting: with mouse_children false the pointer passes through every object below
  // this one (whatever their own mouse_enabled says); the container itself is still targeted
  // while mouse_enabled is true.
  bool mouse_children() const { return mouse_children_; }
  void set_mouse_children(bool v) { mouse_children_ = v; }
  // A container in button mode asks for the hand cursor while the pointer targets it or an
  // object in it (see Stage::hand_cursor_at).
  bool button_mode() const { return button_mode_; }
  void set_button_mode(bool v) { button_mode_ = v; }

 protected:
  // Adds at index (on top when out of range); a child that has a parent moves here.
  void attach(const Ref<DisplayObject>& child, int index);

 private:
  bool mouse_children_ = true;
  bool button_mode_ = false;
};

inline void DisplayObject::invalidate_bounds() {
  ++layout_count_;
  for (DisplayObject* o = this; o && !o->bounds_stale_; o = o->parent_) o->bounds_stale_ = true;
}

inline void DisplayObject::invalidate_parent_bounds() {
  moved_at_ = ++layout_count_;
  if (parent_) parent_->invalidate_bounds();
}

template <>
struct NullObject<Container> {
  static constexpr bool available = true;
  static constexpr const char* name = "container";
  static Container* get();
};

}  // namespace mw
