/*
 * Keeps an ordered list of display objects together with each child's parent pointer; the two must
 * change together. Adding goes through attach, which refuses cycles, takes the child from its old
 * parent, inserts it and then announces it if it has newly reached the stage. Changes to the list
 * mark the bounds stale. Lookups walk the list in order, so the first match wins.
 */
#include "platform/display/container.h"

#include <algorithm>
#include <utility>

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace mw {
namespace {
void announce_added_to_stage(DisplayObject& o) {
  if (o.has_listeners()) {
    Event e(event::added_to_stage);
    e.target = &o;
    e.current_target = &o;
    o.notify(e);
  }
  if (auto* c = o.as_container()) {
    // A copy, because a listener may change the list during the walk; the parent test then skips
    // children that have moved away.
    auto kids = c->children();
    for (auto& k : kids)
      if (k->parent() == c) announce_added_to_stage(*k);
  }
}
}  // namespace

Container::~Container() {
  for (auto& k : children_) {
    k->parent_ = nullptr;
    k->invalidate_parent_bounds();  // counts the change: the child's stage matrix is its own now
  }
}

Ref<DisplayObject> Container::add_child(Ref<DisplayObject> child) {
  attach(child, -1);
  return child;
}

Ref<DisplayObject> Container::add_child_at(Ref<DisplayObject> child, int index) {
  attach(child, index);
  return child;
}

void Container::attach(const Ref<DisplayObject>& child, int index) {
  if (!child || child.get() == this || stand_in) return;
  // No cycles: only an object with children can hold this one.
  if (child->has_children_ && static_cast<Container&>(*child).contains(this)) return;
  // Must be asked before the child leaves its old parent: one already on the stage only moves and
  // is not announced again.
  const bool announce = anyone_hears_added_to_stage() && child->stage() == nullptr;
  if (child->parent_) child->parent_->remove_child(child.get());
  // Counted after the removal, which may have shortened this very list. With three children,
  // moving one of them to index 3 finds two left and puts it on top.
  int n = num_children();
  if (index < 0 || index > n) index = n;
  children_.insert(children_.begin() + index, child);
  has_children_ = true;
  child->parent_ = this;
  child->note_parent_changed();
  invalidate_bounds();
  if (announce && stage()) announce_added_to_stage(*child);
}

void Container::remove_child(DisplayObject* child) {
  int i = child_index(child);
  if (i >= 0) remove_child_at(i);
}

void Container::remove_child_at(int index) {
  if (index < 0 || index >= num_children()) return;
  const auto at = children_.begin() + index;
  Ref<DisplayObject> keep = std::move(*at);  // released last: the list may hold its last reference
  children_.erase(at);
  keep->parent_ = nullptr;
  keep->note_parent_changed();
  has_children_ = !children_.empty();
  invalidate_bounds();
}

bool Container::contains(const DisplayObject* o) const {
  for (; o; o = o->parent()) if (o == this) return true;
  return false;
}

int Container::child_index(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index counts without the moved child: in A, B, C, moving A to 1 gives B, A, C.
void Container::set_child_index(DisplayObject* child, int index) {
  int cur = child_index(child);
  if (cur < 0) return;
  Ref<DisplayObject> keep = children_[static_cast<std::size_t>(cur)];
  children_.erase(children_.begin() + cur);
  int n = num_children();
  index = std::clamp(index, 0, n);
  children_.insert(children_.begin() + index, keep);
  invalidate_bounds();  // the union is taken in child order, which can change its last bits
}

Ref<DisplayObject> Container::child_at(int index) const {
  if (index < 0 || index >= num_children()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Each step follows only the first child of that name and never goes back to try a namesake. A
// step through an object that is no container gives an empty handle.
Ref<DisplayObject> Container::child(std::string_view path) const {
  const Container* c = this;
  while (true) {
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    Ref<DisplayObject> found;
    for (auto& k : c->children_)
      if (k->name() == head) { found = k; break; }
    if (!found || dot == std::string_view::npos) return found;
    c = found->as_container();
    if (!c) return nullptr;
    path.remove_prefix(dot + 1);
  }
}

Ref<MovieClip> Container::clip(std::string_view path) const {
  auto r = child(path);
  return Ref<MovieClip>(r ? r->as_movie_clip() : nullptr);
}

Ref<TextField> Container::text_field(std::string_view path) const {
  auto r = child(path);
  return Ref<TextField>(r ? r->as_text_field() : nullptr);
}

}  // namespace mw
