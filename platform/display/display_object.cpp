#include "platform/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
long g_misses = 0;

constexpr double pi = 3.14159265358979323846;

// Every object alive has a row here, so that the runtime's teardown can reach them all. Making
// an object takes the row freed last (or a new one) and dropping it frees its row: neither
// touches any other object. The table is never destroyed, as objects held by static handles
// are dropped at exit in no fixed order.
struct LiveRows {
  std::vector<DisplayObject*> objects;
  std::vector<std::size_t> free;
  unsigned long made = 0;  // objects made so far; each remembers its number
};
LiveRows& live_rows() {
  static LiveRows* rows = new LiveRows;
  return *rows;
}

double wrap_degrees(double d) {
  if (!std::isfinite(d)) return 0;
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

void note_miss(const char* what) {
  ++g_misses;
  trace::emit("miss", {{"what", what}});
}
long miss_count() { return g_misses; }
void reset_miss_count() { g_misses = 0; }

DisplayObject::DisplayObject() {
  LiveRows& rows = live_rows();
  made_ = ++rows.made;
  if (rows.free.empty()) {
    live_row_ = rows.objects.size();
    rows.objects.push_back(this);
  } else {
    live_row_ = rows.free.back();
    rows.free.pop_back();
    rows.objects[live_row_] = this;
  }
}

void DisplayObject::set_mask(Ref<DisplayObject> m) {
  if (!look_ && !m) return;
  if (!look_) look_ = std::make_unique<Look>();
  look_->mask = std::move(m);
}

const Ref<DisplayObject>& DisplayObject::mask() const {
  static const Ref<DisplayObject> none;
  return look_ ? look_->mask : none;
}

std::vector<GlowFilter>& DisplayObject::filters() {
  if (!look_) look_ = std::make_unique<Look>();
  return look_->filters;
}

const std::vector<GlowFilter>& DisplayObject::filters() const {
  static const std::vector<GlowFilter> none;
  return look_ ? look_->filters : none;
}

DisplayObject::~DisplayObject() {
  LiveRows& rows = live_rows();
  rows.objects[live_row_] = nullptr;
  rows.free.push_back(live_row_);
}

std::vector<Ref<DisplayObject>> DisplayObject::live_objects() {
  std::vector<DisplayObject*> alive;
  for (DisplayObject* o : live_rows().objects)
    if (o && o->ref_count() > 0) alive.push_back(o);
  // Newest first.
  std::sort(alive.begin(), alive.end(), [](const DisplayObject* a, const DisplayObject* b) { return a->made_ > b->made_; });
  return std::vector<Ref<DisplayObject>>(alive.begin(), alive.end());
}

void DisplayObject::set_x(double v) {
  x_ = v;
  moved_by_code = true;
  invalidate_parent_bounds();
}
void DisplayObject::set_y(double v) {
  y_ = v;
  moved_by_code = true;
  invalidate_parent_bounds();
}
void DisplayObject::set_scale_x(double v) {
  scale_x_ = v;
  moved_by_code = true;
  invalidate_parent_bounds();
}
void DisplayObject::set_scale_y(double v) {
  scale_y_ = v;
  moved_by_code = true;
  invalidate_parent_bounds();
}
void DisplayObject::set_rotation(double degrees) {
  rotation_ = wrap_degrees(degrees);
  moved_by_code = true;
  invalidate_parent_bounds();
}

void DisplayObject::apply_timeline_matrix(const Matrix& m, double alpha) {
  invalidate_parent_bounds();
  x_ = m.tx;
  y_ = m.ty;
  alpha_ = alpha;
  // Most placements only scale and move, by factors far from the ends of the double range, where
  // sqrt(a * a) is exactly a: the square roots and the angle are not needed.
  constexpr double tiny = 0x1p-500, huge = 0x1p500;
  if (m.b == 0 && m.c == 0 && m.a > tiny && m.a < huge && std::fabs(m.d) > tiny && std::fabs(m.d) < huge) {
    scale_x_ = m.a;
    scale_y_ = m.d;
    rotation_ = 0;
    return;
  }
  double sx = std::sqrt(m.a * m.a + m.b * m.b);
  double sy = std::sqrt(m.c * m.c + m.d * m.d);
  double det = m.a * m.d - m.b * m.c;
  if (det < 0) sy = -sy;
  scale_x_ = sx;
  scale_y_ = sy;
  // Most placements do not turn: their angle is 0 without the trigonometry.
  const bool unturned = m.b == 0 && m.a > 0;
  rotation_ = sx == 0 || unturned ? 0 : wrap_degrees(std::atan2(m.b, m.a) * 180.0 / pi);
}

Matrix DisplayObject::concatenated_matrix() const {
  Matrix m = local_matrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_)
    if (!p->untransformed()) m = p->local_matrix() * m;  // the stage and most layers are
  return m;
}

Matrix DisplayObject::turned_local_matrix() const {
  double r = rotation_ * pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {c * scale_x_, s * scale_x_, -s * scale_y_, c * scale_y_, x_, y_};
}

inline Matrix DisplayObject::under_parent(const Matrix& m) const {
  if (rotation_ != 0) return m * turned_local_matrix();
  // m * local_matrix() without the terms of the local matrix's zeros, which add nothing.
  return {m.a * scale_x_, m.b * scale_x_, m.c * scale_y_, m.d * scale_y_, m.a * x_ + m.c * y_ + m.tx,
          m.b * x_ + m.d * y_ + m.ty};
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->is_stage_ ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::string DisplayObject::path() const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o && !o->as_stage(); o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '.';
    out += (*it)->name();
  }
  return out;
}

namespace {
// A box by its corners: a union of boxes is four comparisons, with no widths to add back.
struct Corners {
  double x0, y0, x1, y1;
  Rect rect() const { return Rect{x0, y0, x1 - x0, y1 - y0}; }
};

Corners turned_corners(const Rect& r, const Matrix& m) {
  const double xs[4] = {r.x, r.x + r.w, r.x, r.x + r.w};
  const double ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
  Corners out{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    double px = m.a * xs[i] + m.c * ys[i] + m.tx;
    double py = m.b * xs[i] + m.d * ys[i] + m.ty;
    if (i == 0 || px < out.x0) out.x0 = px;
    if (i == 0 || py < out.y0) out.y0 = py;
    if (i == 0 || px > out.x1) out.x1 = px;
    if (i == 0 || py > out.y1) out.y1 = py;
  }
  return out;
}

// The box around `r` under `m`.
inline Corners corners_under(const Rect& r, const Matrix& m) {
  if (m.b != 0 || m.c != 0) return turned_corners(r, m);
  // Not turned: two corners give the box.
  const double near_x = m.a * r.x + m.tx, near_y = m.d * r.y + m.ty;
  const double far_x = m.a * (r.x + r.w) + m.tx, far_y = m.d * (r.y + r.h) + m.ty;
  return {far_x < near_x ? far_x : near_x, far_y < near_y ? far_y : near_y, far_x > near_x ? far_x : near_x,
          far_y > near_y ? far_y : near_y};
}

// Kept out of line, so that the loop over the children that are not turned keeps its values in
// registers.
[[gnu::noinline]] Corners turned_leaf_corners(const Rect& content, const Matrix& under) {
  return corners_under(content, under);
}

// The union of boxes in the order they are added (the order fixes the last bits).
struct BoxUnion {
  bool has = false;
  Corners box{0, 0, 0, 0};
  void add(const Corners& b) {
    if (!has) {
      box = b;
      has = true;
      return;
    }
    box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
  }
};
}  // namespace

std::optional<Rect> DisplayObject::bounds_in(const DisplayObject* space) const {
  Matrix m = concatenated_matrix();
  if (space) {
    // Express in `space`: inverse of its concatenated matrix.
    Matrix s = space->concatenated_matrix();
    double det = s.a * s.d - s.b * s.c;
    if (det == 0) return std::nullopt;
    Matrix inv{s.d / det, -s.b / det, -s.c / det, s.a / det, (s.c * s.ty - s.d * s.tx) / det,
               (s.b * s.tx - s.a * s.ty) / det};
    m = inv * m;
  }
  return bounds_under(m);
}

DisplayObject::KeptBounds& DisplayObject::kept() const {
  if (!kept_) kept_ = std::make_unique<KeptBounds>();
  return *kept_;
}

std::optional<Rect> DisplayObject::kept_bounds_under(const Matrix& m) const {
  KeptBounds& k = kept();
  if (bounds_stale_ || !(m == k.matrix)) remeasure(m, k);
  return k.answer();
}

void DisplayObject::remeasure(const Matrix& m, KeptBounds& k) const {
  // Content first, then the children in child order: the order of the unions fixes the last bits.
  BoxUnion out;
  if (content_) out.add(corners_under(*content_, m));
  const bool unturned = m.b == 0 && m.c == 0;
  for (const auto& c : children_) {
    const DisplayObject& kid = *c;
    if (kid.has_children_) {
      if (auto b = kid.kept_bounds_under(kid.under_parent(m))) out.add({b->x, b->y, b->x + b->w, b->y + b->h});
      continue;
    }
    // A leaf is measured afresh, as bounds_under does, and counts as measured.
    kid.bounds_stale_ = false;
    if (!kid.content_) continue;
    if (unturned && kid.rotation_ == 0) [[likely]] {
      // Neither turned: the product's terms of zeros add nothing to finite coordinates.
      const Rect& r = *kid.content_;
      const double a = m.a * kid.scale_x_, d = m.d * kid.scale_y_;
      const double tx = m.a * kid.x_ + m.tx, ty = m.d * kid.y_ + m.ty;
      const double x0 = a * r.x + tx, x1 = a * (r.x + r.w) + tx;
      const double y0 = d * r.y + ty, y1 = d * (r.y + r.h) + ty;
      out.add({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    } else {
      out.add(turned_leaf_corners(*kid.content_, kid.under_parent(m)));
    }
  }
  k.has = out.has;
  if (out.has) k.bounds = out.box.rect();
  k.matrix = m;
  k.stage_layout = 0;
  bounds_stale_ = false;
}

std::optional<Rect> DisplayObject::content_bounds_under(const Matrix& m) const {
  if (!content_) return std::nullopt;
  return corners_under(*content_, m).rect();
}

inline bool DisplayObject::chain_unmoved_since(unsigned long count) const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->moved_at_ > count) return false;
  return true;
}

// Inline here, where the hit tests ask it: most answers stand, and standing costs a few compares.
inline const DisplayObject::KeptBounds& DisplayObject::stage_kept() const {
  KeptBounds& k = kept_ ? *kept_ : kept();
  k.asked_in = walks_;
  if (k.stage_layout == layout_count_) return k;
  // The kept answer stands while nothing below has changed and nothing from here up has moved;
  // it is then the answer at this count too, which spares the next question the walk up.
  if (k.stage_layout != 0 && !bounds_stale_ && chain_unmoved_since(k.stage_layout)) [[likely]]
    k.stage_layout = layout_count_;
  else
    measure_stage_bounds(k);
  return k;
}

std::optional<Rect> DisplayObject::stage_bounds() const { return stage_kept().answer(); }

void DisplayObject::measure_stage_bounds(KeptBounds& k) const {
  if (has_children_ && k.stage_layout != 0 && chain_unmoved_since(k.stage_layout)) {
    // Only something below changed: the concatenated matrix is still the one kept.
    if (bounds_stale_) remeasure(k.matrix, k);
    k.stage_layout = layout_count_;
    return;
  }
  const Matrix m = concatenated_matrix();
  if (has_children_) {
    if (bounds_stale_ || !(m == k.matrix)) remeasure(m, k);
  } else {
    const auto b = bounds_under(m);
    k.has = b.has_value();
    if (b) k.bounds = *b;
    k.matrix = m;
  }
  k.stage_layout = layout_count_;
}

std::optional<Rect> DisplayObject::content_stage_bounds() const { return content_bounds_under(concatenated_matrix()); }

double DisplayObject::width() const {
  auto b = parent_ ? bounds_in(parent_) : bounds_in(nullptr);
  return b ? b->w : 0;
}

double DisplayObject::height() const {
  auto b = parent_ ? bounds_in(parent_) : bounds_in(nullptr);
  return b ? b->h : 0;
}

void DisplayObject::set_width(double w) {
  double cur = width();
  if (cur != 0 && std::isfinite(w)) set_scale_x(scale_x_ * w / cur);
}

void DisplayObject::set_height(double h) {
  double cur = height();
  if (cur != 0 && std::isfinite(h)) set_scale_y(scale_y_ * h / cur);
}

bool DisplayObject::hit_test_object(const DisplayObject& other) const {
  // Copied: measuring the other object can measure this one again, under its own matrix.
  const KeptBounds& mine = stage_kept();
  if (!mine.has) return false;
  const Rect a = mine.bounds;
  const KeptBounds& theirs = other.stage_kept();
  if (!theirs.has) return false;
  const Rect& b = theirs.bounds;
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool DisplayObject::hit_test_point(double px, double py) const {
  const KeptBounds& k = stage_kept();
  return k.has && px >= k.bounds.x && px <= k.bounds.x + k.bounds.w && py >= k.bounds.y && py <= k.bounds.y + k.bounds.h;
}

DisplayObject* NullObject<DisplayObject>::get() { return fresh_stand_in<DisplayObject, Container>(); }
Container* NullObject<Container>::get() { return fresh_stand_in<Container>(); }

}  // namespace mw
