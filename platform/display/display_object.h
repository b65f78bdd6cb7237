#pragma once
// The display list: objects with a transform, containers with ordered children.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/event_dispatcher.h"
#include "platform/display/instance_name.h"
#include "platform/display/object_pool.h"
#include "platform/display/ref.h"
#include "platform/pack/asset_pack.h"

namespace mw {

class Container;
class MovieClip;
class TextField;
class Stage;

struct GlowFilter {
  unsigned color = 0xFFFF00;  // 0xRRGGBB
  double alpha = 1;
  double blur_x = 6, blur_y = 6;
  double strength = 2;
  bool operator==(const GlowFilter&) const = default;
};

class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // Objects of every display class take their memory from the object pool (sized by the class
  // actually made, as the destructor is virtual).
  static void* operator new(std::size_t size) { return object_pool::allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { object_pool::release(block, size); }

  const std::string& name() const { return name_.str(); }
  void set_name(std::string_view n) { name_ = InstanceName(n); }
  void set_name(InstanceName n) { name_ = n; }

  double x() const { return x_; }
  double y() const { return y_; }
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  double rotation() const { return rotation_; }  // degrees, -180..180
  double alpha() const { return alpha_; }
  bool visible() const { return visible_ && !stand_in; }
  void set_x(double v);
  void set_y(double v);
  void set_scale_x(double v);
  void set_scale_y(double v);
  void set_rotation(double degrees);  // wrapped into -180..180
  void set_alpha(double v) { alpha_ = v; }
  void set_visible(bool v) { visible_ = v; }
  // Width and height of the bounds in the parent's space; setting one scales the object.
  double width() const;
  double height() const;
  void set_width(double w);
  void set_height(double h);

  // Pointer targeting: an object with mouse_enabled false is skipped (its children are not).
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool v) { mouse_enabled_ = v; }

  Container* parent() const { return parent_; }
  Stage* stage() const;
  // Root of the tree this object hangs in (itself when it has no parent).
  DisplayObject* root();
  // Dotted instance names from below the stage down to this object ("Main.menu.play_bt").
  std::string path() const;

  void set_mask(Ref<DisplayObject> m);
  const Ref<DisplayObject>& mask() const;
  std::vector<GlowFilter>& filters();
  const std::vector<GlowFilter>& filters() const;

  Matrix local_matrix() const {
    if (rotation_ == 0) return {scale_x_, 0, 0, scale_y_, x_, y_};
    return turned_local_matrix();
  }
  // At the origin, unscaled and unturned: its local matrix is the identity.
  bool untransformed() const {
    return x_ == 0 && y_ == 0 && scale_x_ == 1 && scale_y_ == 1 && rotation_ == 0;
  }
  // Transform from this object's space to the stage (or the root of its tree).
  Matrix concatenated_matrix() const;
  // Own drawn content in local space (leaves and hit boxes), without children. It is fixed
  // when the object is made (its symbol's hit box, its sprite, picture or text box).
  std::optional<Rect> content_bounds() const {
    if (!content_) return std::nullopt;
    return *content_;
  }
  // Bounds of content and children (invisible ones too) in the space of `space`
  // (nullptr = stage / root space).
  std::optional<Rect> bounds_in(const DisplayObject* space) const;
  // Bounds of content and children under the transform `m` from this object's space. For an
  // object with children the answer is kept with its matrix and given again for the same matrix
  // until something below it moves, scales or turns, or a child is added, removed or reordered (a
  // timeline frame change invalidates it through the children it places, moves or removes); an
  // object without children is measured afresh, which costs no more than comparing the matrix.
  // Masks, alpha and visibility never change bounds.
  std::optional<Rect> bounds_under(const Matrix& m) const {
    if (has_children_) return kept_bounds_under(m);
    // Measured afresh, this object counts as measured: a change below it must reach its ancestors.
    bounds_stale_ = false;
    return content_bounds_under(m);
  }
  // Own content only, in stage space (what a pointer can hit).
  std::optional<Rect> content_stage_bounds() const;
  // Bounds in stage (root) space. Asked again before anything anywhere has moved, scaled or
  // turned, or gained or lost a child, they are given at once.
  std::optional<Rect> stage_bounds() const;
  // Called by the frame walk once it has stepped this object's subtree: when the stage bounds
  // were asked after the last walk, and a child has changed since, they are measured now, while
  // the children are fresh in the cache, so the hit tests that ask again after the walk find the
  // answer kept. It is the answer they would compute.
  void measure_ahead() const {
    if (bounds_stale_ && kept_ && kept_->asked_in + 1 >= walks_) measure_stage_bounds(*kept_);
  }
  // Starts a frame walk (phase 2 of the frame loop); returns its number.
  static unsigned long begin_walk() { return ++walks_; }
  bool has_children() const { return has_children_; }
  bool hit_test_object(const DisplayObject& other) const;
  bool hit_test_point(double stage_x, double stage_y) const;

  // Applies a placement from the timeline (does not count as a code move).
  void apply_timeline_matrix(const Matrix& m, double alpha);

  bool is_movie_clip() const { return is_clip_; }
  virtual MovieClip* as_movie_clip() { return nullptr; }
  virtual Container* as_container() { return nullptr; }
  virtual TextField* as_text_field() { return nullptr; }
  virtual const Stage* as_stage() const { return nullptr; }

  // Every object alive, to break reference cycles when the runtime is torn down.
  static std::vector<Ref<DisplayObject>> live_objects();

 protected:
  // Set once by the constructors of objects with content of their own: `box` lives as long as
  // the object (a member of it, or its symbol's hit box in the pack).
  void set_content_bounds(const Rect* box) { content_ = box; }
  std::optional<Rect> content_bounds_under(const Matrix& m) const;
  // The bounds of this object under any matrix have changed: forgets them here and in every
  // ancestor. An object's kept bounds are only valid while all of its descendants' are, so the
  // walk stops at the first ancestor that has already forgotten. (Defined in container.h, as
  // are the two below.)
  inline void invalidate_bounds();

 private:
  friend class Container;
  // This object's place in its parent changed, so the parent's bounds did.
  inline void invalidate_parent_bounds();
  // This object has a new parent or none.
  void note_parent_changed() { moved_at_ = ++layout_count_; }
  // Whether the concatenated matrix is what it was at layout count `count`: nothing from here up
  // to the root has moved or changed parent since.
  bool chain_unmoved_since(unsigned long count) const;
  Matrix turned_local_matrix() const;
  // m * local_matrix(): the transform of this object's space under its parent's transform `m`.
  Matrix under_parent(const Matrix& m) const;
  // The last bounds measured of an object with children (or asked of any object in stage space),
  // made when first needed: most objects are leaves measured only through their parents.
  // What a hit test reads comes first, the matrix (read when measuring) after.
  struct KeptBounds {
    // The layout count (layout_count_) at which `matrix` was this object's concatenated matrix;
    // 0 when it may not be.
    unsigned long stage_layout = 0;
    unsigned long asked_in = 0;  // the frame walk during or after which stage bounds were last asked
    bool has = false;  // false when nothing below has content
    Rect bounds;
    Matrix matrix;  // what `bounds` were measured under
    std::optional<Rect> answer() const {
      if (!has) return std::nullopt;
      return bounds;
    }
  };
  KeptBounds& kept() const;
  std::optional<Rect> kept_bounds_under(const Matrix& m) const;
  // The kept answer in stage space, measured again first unless it stands.
  const KeptBounds& stage_kept() const;
  // Measures under `m` into `k` afresh, with the children's kept answers.
  void remeasure(const Matrix& m, KeptBounds& k) const;
  void measure_stage_bounds(KeptBounds& k) const;

  static inline unsigned long walks_ = 0;
  // Counts the changes of layout anywhere: a move, scale or turn of any object, a child added,
  // removed or reordered. While it stands still, every object's concatenated matrix and bounds do.
  static inline unsigned long layout_count_ = 1;
  // What few objects have: a mask and filters.
  struct Look {
    Ref<DisplayObject> mask;
    std::vector<GlowFilter> filters;
  };

  // The members are ordered so that what every frame reads comes first: the first 64 bytes
  // (with the vtable pointer, the count and the listener list) hold what the frame walk reads,
  // the next 64 what measuring reads, so that stepping and measuring a leaf read few lines.
 public:
  // The last frame walk (phase 2 of the frame loop) that visited this object, in the 32 bits
  // of the walk number that fit beside the rest here (they repeat after 800 days at 60 frames
  // a second).
  std::uint32_t walked_in = 0;

 protected:
  // A clip's frame stepping. It lives here rather than in MovieClip, beside what the frame walk
  // reads of every object, so that stepping a clip reads one cache line.
  std::uint32_t created_epoch_ = 0;  // the advance phase the clip was made in
  int current_frame_ = 1;
  int frame_count_ = 1;
  // The frame whose children were placed last, and the first frame after it at which a layer or
  // a text field places something else: the frames between place nothing new.
  int built_frame_ = 0;
  int quiet_until_ = 0;
  bool playing_ = true;
  bool follows_parent_ = false;  // graphic-symbol children follow their parent's frame
  // Whether entering a frame can do more than change the frame number: the symbol has layers,
  // text fields or frame actions, or code has frame scripts on the clip.
  bool frames_do_work_ = false;
  bool has_scripts_ = false;
  bool has_actions_ = false;  // the symbol has frame actions

  // Set by Container and MovieClip, so that the frame walk and the measuring need no virtual
  // call to tell what an object is.
  bool is_container_ = false;
  bool is_clip_ = false;
  bool has_children_ = false;  // kept by Container
  bool is_stage_ = false;

 private:
  mutable bool bounds_stale_ = true;

 public:
  // Whether code moved this timeline child since its placement.
  bool moved_by_code = false;
  // Set on the stand-ins that answer for empty handles: they take no children and trace nothing.
  bool stand_in = false;

 private:
  bool visible_ = true;
  bool mouse_enabled_ = true;
  Container* parent_ = nullptr;
  // The layout count at which this object last moved, scaled or turned, or changed parent.
  unsigned long moved_at_ = 0;
  const Rect* content_ = nullptr;
  double x_ = 0, y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0;

 protected:
  // A container's children, bottom to top. Kept here rather than in Container, right after what
  // the walk and the measuring read, so that the walk finds a container's list in the line it
  // goes on to.
  std::vector<Ref<DisplayObject>> children_;

 private:
  mutable std::unique_ptr<KeptBounds> kept_;

  double alpha_ = 1;
  std::unique_ptr<Look> look_;
  InstanceName name_;

 public:
  // Timeline bookkeeping: which layer run placed this child.
  int timeline_layer = -1;
  int timeline_run = -1;

 private:
  std::size_t live_row_ = 0;  // this object's row in the table of live objects
  unsigned long made_ = 0;    // how many objects had been made when this one was
};

template <>
struct NullObject<DisplayObject> {
  static constexpr bool available = true;
  static constexpr const char* name = "display object";
  static DisplayObject* get();
};

}  // namespace mw
