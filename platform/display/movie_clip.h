#pragma once
// Clips with a timeline from the asset pack: frames 1..N, labels, layers of keyframe spans.
// A timeline child persists across consecutive keyframes of its layer that place the same
// symbol under the same instance name; anything else brings a fresh instance.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/text_field.h"

namespace mw {

class MovieClip : public Container {
 public:
  // An empty clip of one frame (also the stand-in for empty handles).
  MovieClip();
  // A clip of the pack symbol with that name, or of the symbol linked to that class name.
  // Unknown names give an empty clip and a miss. Frame 1 is built before this returns.
  explicit MovieClip(std::string_view symbol_or_class);
  explicit MovieClip(const Symbol* symbol);

  MovieClip* as_movie_clip() override { return this; }

  int current_frame() const { return stand_in ? 0 : current_frame_; }
  int total_frames() const;
  // Whether the clip shows its last frame; an empty handle, which shows no frame, never does.
  bool on_last_frame() const { return !stand_in && current_frame_ == total_frames(); }
  // The label of the current frame or of the nearest labelled frame before it ("" when none).
  std::string current_label() const;
  bool is_playing() const { return playing_ && !stand_in; }
  const Symbol* symbol() const { return symbol_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // Frame numbers are clamped to 1..N; an unknown label changes nothing and counts as a miss.
  void goto_and_stop(int frame);
  void goto_and_play(int frame);
  void goto_and_stop(std::string_view label);
  void goto_and_play(std::string_view label);
  void goto_and_stop(const char* label) { goto_and_stop(std::string_view(label)); }
  void goto_and_play(const char* label) { goto_and_play(std::string_view(label)); }
  void next_frame();
  void prev_frame();

  // Code's frame script; runs whenever the clip enters that frame (after the pack's actions).
  void add_frame_script(int frame, std::function<void()> fn);
  void clear_frame_scripts() {
    scripts_.reset();
    has_scripts_ = false;
  }

  // Frame loop, phase 2: move one frame if playing. Clips created during the current phase
  // wait for the next one.
  void advance() {
    if (!playing_ || follows_parent_) return;
    const int next = current_frame_ >= frame_count_ ? 1 : current_frame_ + 1;
    if (next == current_frame_) return;
    if (enters_quietly(next)) {
      current_frame_ = next;
    } else {
      enter_frame(next);
    }
  }
  bool created_in_current_advance() const { return created_epoch_ == advance_epoch_; }
  // Whether entering a frame only changes the frame number: no layers, text fields, frame
  // actions or scripts, so no code runs and no child list changes.
  bool steps_quietly() const { return !frames_do_work_ && !has_scripts_; }
  // Whether entering `frame` only changes the frame number: the clip steps quietly, or it runs
  // no code and `frame` lies between its last build and the next change of its layers.
  bool enters_quietly(int frame) const {
    return !has_scripts_ && (!frames_do_work_ || (!has_actions_ && !places_anew_at(frame)));
  }
  // Graphic-symbol children follow their parent's frame instead of playing on their own.
  bool follows_parent() const { return follows_parent_; }

  // Starts a new advance phase (called by the stage).
  static void begin_advance_phase() { ++advance_epoch_; }

 private:
  struct Slot {
    Ref<DisplayObject> object;
    int run = -1;
    const Keyframe* placed = nullptr;  // the keyframe whose placement `object` got last
  };
  void init_symbol(const Symbol* s);
  void go(int frame, bool play_after);
  void enter_frame(int frame);
  void build_frame(int frame);
  // Whether entering `frame` must place the children again: it is not between the last build
  // and the next change of a layer or text field.
  bool places_anew_at(int frame) const { return frame <= built_frame_ || frame >= quiet_until_; }
  // Each returns the first frame after `frame` at which its layer or text field can place
  // something else.
  int place_layer(std::size_t layer, int frame);
  int place_text(std::size_t index, int frame);
  void insert_timeline_child(const Ref<DisplayObject>& obj, std::size_t slot_index);
  void remove_slot_object(Slot& slot);
  void run_frame_actions(int frame);

  // Advance phases begun (two a frame), in 32 bits: they repeat after 400 days at 60 frames a
  // second.
  static inline std::uint32_t advance_epoch_ = 1;

  // Code's frame scripts by frame; most clips have none and carry no map.
  std::unique_ptr<std::map<int, std::vector<std::function<void()>>>> scripts_;
  unsigned builds_ = 0;  // builds begun
  int script_depth_ = 0;
  const Symbol* symbol_ = nullptr;
  std::vector<Slot> slots_;  // one per layer, then one per text field definition
};

template <>
struct NullObject<MovieClip> {
  static constexpr bool available = true;
  static constexpr const char* name = "movie clip";
  static MovieClip* get();
};

}  // namespace mw
