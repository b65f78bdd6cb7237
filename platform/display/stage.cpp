#include "platform/display/stage.h"

#include <cmath>
#include <cstdint>

#include "platform/display/frame_handlers.h"
#include "platform/display/movie_clip.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
DisplayObject* topmost_at(DisplayObject& o, double x, double y) {
  if (!o.visible()) return nullptr;
  if (auto* c = o.as_container(); c && c->mouse_children()) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto* hit = topmost_at(**it, x, y)) return hit;
  }
  if (!o.mouse_enabled()) return nullptr;
  // Own content only, not the children's bounds: an invisible child must not widen the area.
  auto b = o.content_stage_bounds();
  return b && x >= b->x && x <= b->x + b->w && y >= b->y && y <= b->y + b->h ? &o : nullptr;
}

// Advances `o`, then its children bottom to top. A frame script may change any child list
// during the walk: the walk holds the child it is in, and when that child is no longer where the
// walk left it, the walk goes over the list again from the bottom, passing the children this walk
// has already visited. So no child runs twice in one walk, and a child that left the list before
// its turn is not walked. Clips made during the walk are visited but wait for the next frame.
MovieClip* clip_of(DisplayObject& o) { return o.is_movie_clip() ? static_cast<MovieClip*>(&o) : nullptr; }

void advance_tree(DisplayObject& o, std::uint32_t walk) {
  o.walked_in = walk;
  auto* mc = clip_of(o);
  if (mc && !mc->created_in_current_advance()) mc->advance();
  if (!o.has_children()) return;
  const auto& kids = static_cast<Container&>(o).children();
  for (std::size_t i = 0; i < kids.size();) {
    DisplayObject& kid = *kids[i];
    if (kid.walked_in == walk) {
      ++i;
      continue;
    }
    if (MovieClip* leaf = clip_of(kid); leaf && !leaf->has_children() && leaf->steps_quietly()) {
      // A clip without children whose step runs no code is stepped in place: the list cannot
      // change under it.
      kid.walked_in = walk;
      if (!leaf->created_in_current_advance()) leaf->advance();
      ++i;
      continue;
    }
    Ref<DisplayObject> k = kids[i];  // its scripts may take it off the list and drop it
    advance_tree(*k, walk);
    i = i < kids.size() && kids[i] == k ? i + 1 : 0;
  }
  o.measure_ahead();
}
}  // namespace

Stage::Stage() {
  is_stage_ = true;
  set_name("stage");
}

void Stage::set_frame_rate(double fps) { frame_rate_ = std::isfinite(fps) && fps > 0 ? fps : 0; }

DisplayObject* Stage::hit_target(double x, double y) {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* hit = topmost_at(**it, x, y)) return hit;
  return nullptr;
}

bool Stage::hand_cursor_at(double x, double y) {
  for (DisplayObject* o = hit_target(x, y); o && o != this; o = o->parent()) {
    const Container* c = o->as_container();
    if (c && c->button_mode() && c->mouse_enabled()) return true;
  }
  return false;
}

void Stage::dispatch_pointer(const char* type, DisplayObject* target, double x, double y) {
  mouse_x_ = x;
  mouse_y_ = y;
  Event e(type, true);
  e.stage_x = x;
  e.stage_y = y;
  e.target = target ? target : this;
  // The chain is fixed when the event starts, so listeners that move objects do not redirect it.
  std::vector<Ref<DisplayObject>> chain;
  for (DisplayObject* o = e.target; o; o = o->parent()) chain.emplace_back(o);
  if (chain.back().get() != this) chain.emplace_back(this);
  for (auto& o : chain) {
    e.current_target = o.get();
    o->notify(e);
    if (e.propagation_stopped) break;
  }
}

void Stage::pointer_down(double x, double y) {
  DisplayObject* t = hit_target(x, y);
  pressed_ = Ref<DisplayObject>(t ? t : this);
  dispatch_pointer(event::mouse_down, t, x, y);
}

void Stage::pointer_up(double x, double y) {
  // Held until the click is out: a mouse-up listener may take the target off the list.
  Ref<DisplayObject> t(hit_target(x, y));
  bool same = pressed_.get() == (t ? t.get() : this);
  pressed_ = nullptr;
  dispatch_pointer(event::mouse_up, t.get(), x, y);
  if (same) dispatch_pointer(event::click, t.get(), x, y);
}

void Stage::pointer_cancel() {
  if (!pressed_) return;
  pressed_ = nullptr;
  dispatch_pointer(event::pointer_cancel, nullptr, mouse_x_, mouse_y_);
}

void Stage::pointer_move(double x, double y) { dispatch_pointer(event::mouse_move, hit_target(x, y), x, y); }

void Stage::key_down(int code) {
  Event e(event::key_down);
  e.key_code = code;
  e.target = e.current_target = this;
  notify(e);
}

void Stage::key_up(int code) {
  Event e(event::key_up);
  e.key_code = code;
  e.target = e.current_target = this;
  notify(e);
}

void Stage::dispatch_named(const std::string& name) {
  trace::emit("stage", {{"name", name}});
  Event e(name);
  e.target = e.current_target = this;
  notify(e);
}

void Stage::run_frame() {
  MovieClip::begin_advance_phase();
  advance_tree(*this, static_cast<std::uint32_t>(begin_walk()));
  MovieClip::begin_advance_phase();  // clips made by handlers advance from the next frame on
  frame_handlers().run_frame();
}

}  // namespace mw
