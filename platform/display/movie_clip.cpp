#include "platform/display/movie_clip.h"

#include <algorithm>
#include <limits>

#include "platform/display/bitmap.h"
#include "platform/display/runtime.h"

namespace mw {
namespace {
constexpr int max_script_depth = 64;  // a frame script that keeps jumping cannot recurse forever
}  // namespace

MovieClip::MovieClip() {
  is_clip_ = true;
  created_epoch_ = advance_epoch_;
}

MovieClip::MovieClip(std::string_view symbol_or_class) {
  is_clip_ = true;
  created_epoch_ = advance_epoch_;
  const Symbol* s = runtime::find_symbol(symbol_or_class);
  if (!s) note_miss("symbol");
  init_symbol(s);
}

MovieClip::MovieClip(const Symbol* symbol) {
  is_clip_ = true;
  created_epoch_ = advance_epoch_;
  init_symbol(symbol);
}

void MovieClip::init_symbol(const Symbol* s) {
  symbol_ = s;
  if (!s) return;
  set_content_bounds(s->hit_box ? &*s->hit_box : nullptr);
  frame_count_ = std::max(1, s->total_frames);
  has_actions_ = !s->actions.empty();
  frames_do_work_ = !s->layers.empty() || !s->texts.empty() || has_actions_;
  slots_.resize(s->layers.size() + s->texts.size());
  if (!steps_quietly()) enter_frame(1);  // a clip that steps quietly is on frame 1 already
}

int MovieClip::total_frames() const { return stand_in ? 0 : frame_count_; }

std::string MovieClip::current_label() const {
  if (!symbol_) return "";
  std::string best;
  int best_frame = 0;
  for (const auto& [name, frame] : symbol_->labels)
    if (frame <= current_frame_ && frame > best_frame) {
      best = name;
      best_frame = frame;
    }
  return best;
}

void MovieClip::goto_and_stop(int frame) { go(frame, false); }
void MovieClip::goto_and_play(int frame) { go(frame, true); }

void MovieClip::goto_and_stop(std::string_view label) {
  int f = symbol_ ? symbol_->label_frame(std::string(label)) : 0;
  if (f == 0) { note_miss("label"); return; }
  go(f, false);
}

void MovieClip::goto_and_play(std::string_view label) {
  int f = symbol_ ? symbol_->label_frame(std::string(label)) : 0;
  if (f == 0) { note_miss("label"); return; }
  go(f, true);
}

void MovieClip::next_frame() { go(current_frame_ + 1, false); }
void MovieClip::prev_frame() { go(current_frame_ - 1, false); }

void MovieClip::go(int frame, bool play_after) {
  if (stand_in) return;
  frame = std::clamp(frame, 1, total_frames());
  playing_ = play_after;
  if (frame == current_frame_) return;
  enter_frame(frame);
}

void MovieClip::add_frame_script(int frame, std::function<void()> fn) {
  if (!scripts_) scripts_ = std::make_unique<std::map<int, std::vector<std::function<void()>>>>();
  (*scripts_)[frame].push_back(std::move(fn));
  has_scripts_ = true;
}

void MovieClip::enter_frame(int frame) {
  current_frame_ = frame;
  if (steps_quietly()) return;
  if (places_anew_at(frame)) build_frame(frame);
  if (!has_actions_ && !has_scripts_) return;
  if (script_depth_ >= max_script_depth) return;
  ++script_depth_;
  run_frame_actions(frame);
  if (scripts_) {
    if (auto it = scripts_->find(frame); it != scripts_->end()) {
      auto fns = it->second;  // a script may add or clear scripts
      for (auto& fn : fns) fn();
    }
  }
  --script_depth_;
}

void MovieClip::run_frame_actions(int frame) {
  if (!symbol_ || symbol_->actions.empty()) return;
  auto it = symbol_->actions.find(frame);
  if (it == symbol_->actions.end()) return;
  for (const auto& a : it->second) {
    switch (a.kind) {
      case FrameAction::Kind::stop: playing_ = false; break;
      case FrameAction::Kind::goto_and_play: goto_and_play(a.label); break;
      case FrameAction::Kind::goto_and_stop: goto_and_stop(a.label); break;
    }
  }
}

void MovieClip::build_frame(int frame) {
  if (!symbol_ || (symbol_->layers.empty() && symbol_->texts.empty())) return;
  Ref<MovieClip> keep_alive(this);  // children's constructors may drop the last outside reference
  // Until this build is through, no frame counts as built. A build begun inside it (a child's
  // script moving this clip) leaves the slots of both frames mixed, so neither counts.
  built_frame_ = quiet_until_ = 0;
  const unsigned build = ++builds_;
  int until = std::numeric_limits<int>::max();
  const std::size_t layers = symbol_->layers.size(), texts = symbol_->texts.size();
  for (std::size_t l = 0; l < layers; ++l) until = std::min(until, place_layer(l, frame));
  for (std::size_t t = 0; t < texts; ++t) until = std::min(until, place_text(t, frame));
  if (builds_ != build) {
    built_frame_ = quiet_until_ = 0;
    return;
  }
  built_frame_ = frame;
  quiet_until_ = until;
}

namespace {
const Keyframe* end_of(const Layer& layer) { return layer.keyframes.data() + layer.keyframes.size(); }

// The first keyframe of the layer that starts after `frame` (keyframes are ascending).
std::vector<Keyframe>::const_iterator first_after(const Layer& layer, int frame) {
  return std::upper_bound(layer.keyframes.begin(), layer.keyframes.end(), frame,
                          [](int f, const Keyframe& k) { return f < k.start; });
}

// Whether `k` of `layer` is the keyframe at `frame`: the frame is in its span and the next
// keyframe starts after the frame.
bool placed_at(const Layer& layer, const Keyframe* k, int frame) {
  return k->start <= frame && frame < k->start + k->duration && (k + 1 == end_of(layer) || frame < k[1].start);
}

const Keyframe* keyframe_at(const Layer& layer, int frame, const Keyframe* last) {
  // Most frames stay in the span of the keyframe placed last, and a playing clip that leaves
  // it enters the next one or, on its way round, the first.
  if (last) {
    if (placed_at(layer, last, frame)) return last;
    if (last + 1 != end_of(layer) && placed_at(layer, last + 1, frame)) return last + 1;
    if (placed_at(layer, layer.keyframes.data(), frame)) return layer.keyframes.data();
  }
  // The last keyframe starting at or before the frame.
  auto it = first_after(layer, frame);
  if (it == layer.keyframes.begin()) return nullptr;
  --it;
  return frame < it->start + it->duration ? &*it : nullptr;
}

// The first frame after `frame` at which the layer's keyframe differs from `k` (the one at `frame`).
int next_keyframe_change(const Layer& layer, const Keyframe* k, int frame) {
  if (k) {
    // Its span ends, or the next keyframe starts (code can build one starting inside the span).
    const int end = k->start + k->duration;
    return k + 1 == end_of(layer) ? end : std::min(end, k[1].start);
  }
  auto it = first_after(layer, frame);
  return it == layer.keyframes.end() ? std::numeric_limits<int>::max() : it->start;
}

// The frame a graphic shows `offset` frames into its span, of its `n` frames.
int graphic_frame(const Element& e, int offset, int n) {
  switch (e.loop) {
    case Element::Loop::single_frame: return std::clamp(e.first_frame, 1, n);
    case Element::Loop::play_once: return std::clamp(e.first_frame + offset, 1, n);
    case Element::Loop::loop: break;
  }
  return (e.first_frame - 1 + offset) % n + 1;
}

Ref<DisplayObject> make_element(const Element& e) {
  const runtime::Placement& placed = runtime::placement(e);
  Ref<DisplayObject> obj;
  if (e.kind == Element::Kind::sprite) {
    const AssetPack* pack = runtime::pack();
    obj = make<Bitmap>(pack ? pack->sprite(e.symbol) : nullptr);
  } else if (placed.symbol) {
    obj = runtime::instantiate(*placed.symbol);
  } else {
    note_miss("symbol");
    obj = make<MovieClip>();
  }
  obj->set_name(placed.name);
  return obj;
}
}  // namespace

int MovieClip::place_layer(std::size_t l, int frame) {
  Slot& slot = slots_[l];
  const Layer& layer = symbol_->layers[l];
  const Keyframe* k = keyframe_at(layer, frame, slot.placed);
  const Element* e = k && k->element ? &*k->element : nullptr;
  // A graphic follows every frame, and an element outside any run is placed afresh on each.
  const int next_change = e && (e->graphic || k->run < 0) ? frame + 1 : next_keyframe_change(layer, k, frame);
  // Still in the span whose placement the instance has: nothing to do.
  if (k && k == slot.placed && slot.object && k->run >= 0 && !k->element->graphic) return next_change;
  int run = e ? k->run : -1;
  if (slot.object && slot.run == run && run >= 0) {
    // A placement applies when its keyframe comes, not on every frame of the span.
    if (slot.placed != k && !slot.object->moved_by_code) slot.object->apply_timeline_matrix(e->matrix, e->alpha);
    slot.placed = k;
  } else {
    remove_slot_object(slot);
    if (e) {
      // Held here too: a listener hearing it join the stage may move this clip on, which drops
      // the slot's instance.
      Ref<DisplayObject> obj = make_element(*e);
      obj->apply_timeline_matrix(e->matrix, e->alpha);
      obj->moved_by_code = false;
      obj->timeline_layer = static_cast<int>(l);
      obj->timeline_run = run;
      slot.object = obj;
      slot.run = run;
      slot.placed = k;
      insert_timeline_child(obj, l);
      if (e->graphic && obj->is_movie_clip()) {
        auto* mc = static_cast<MovieClip*>(obj.get());
        mc->follows_parent_ = true;
        mc->playing_ = false;
      }
    }
  }
  if (e && e->graphic && slot.object) {
    if (auto* mc = slot.object->as_movie_clip()) {
      int f = graphic_frame(*e, frame - k->start, mc->total_frames());
      if (f != mc->current_frame_) mc->enter_frame(f);
    }
  }
  return next_change;
}

int MovieClip::place_text(std::size_t t, int frame) {
  const TextFieldDef& def = symbol_->texts[t];
  Slot& slot = slots_[symbol_->layers.size() + t];
  int last = def.last_frame > 0 ? def.last_frame : total_frames();
  bool present = frame >= def.first_frame && frame <= last;
  const int next_change = present ? last + 1 : frame < def.first_frame ? def.first_frame : std::numeric_limits<int>::max();
  if (present && !slot.object) {
    Ref<DisplayObject> obj = make<TextField>(def);  // held as in place_layer
    obj->timeline_layer = static_cast<int>(symbol_->layers.size() + t);
    slot.object = obj;
    slot.run = 0;
    insert_timeline_child(obj, symbol_->layers.size() + t);
  } else if (!present) {
    remove_slot_object(slot);
  }
  return next_change;
}

void MovieClip::remove_slot_object(Slot& slot) {
  if (slot.object && slot.object->parent() == this) remove_child(slot.object.get());
  slot.object = nullptr;
  slot.run = -1;
  slot.placed = nullptr;
}

void MovieClip::insert_timeline_child(const Ref<DisplayObject>& obj, std::size_t slot_index) {
  // Keep layer order among timeline children; code-added children stay above the layers
  // they were added over.
  for (std::size_t above = slot_index + 1; above < slots_.size(); ++above) {
    auto& o = slots_[above].object;
    if (o && o->parent() == this) {
      attach(obj, child_index(o.get()));
      return;
    }
  }
  for (std::size_t below = slot_index; below-- > 0;) {
    auto& o = slots_[below].object;
    if (o && o->parent() == this) {
      attach(obj, child_index(o.get()) + 1);
      return;
    }
  }
  attach(obj, 0);
}

MovieClip* NullObject<MovieClip>::get() { return fresh_stand_in<MovieClip>(); }

}  // namespace mw
