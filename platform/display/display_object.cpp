#include "platform/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
DisplayObject* g_live_head = nullptr;
long g_misses = 0;

constexpr double pi = 3.14159265358979323846;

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
  live_next_ = g_live_head;
  if (g_live_head) g_live_head->live_prev_ = this;
  g_live_head = this;
}

DisplayObject::~DisplayObject() {
  if (live_prev_) live_prev_->live_next_ = live_next_;
  else g_live_head = live_next_;
  if (live_next_) live_next_->live_prev_ = live_prev_;
}

std::vector<Ref<DisplayObject>> DisplayObject::live_objects() {
  std::vector<Ref<DisplayObject>> all;
  for (DisplayObject* o = g_live_head; o; o = o->live_next_)
    if (o->ref_count() > 0) all.emplace_back(o);
  return all;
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
  double sx = std::sqrt(m.a * m.a + m.b * m.b);
  double sy = std::sqrt(m.c * m.c + m.d * m.d);
  double det = m.a * m.d - m.b * m.c;
  if (det < 0) sy = -sy;
  scale_x_ = sx;
  scale_y_ = sy;
  // Most placements do not turn: their angle is 0 without the trigonometry.
  const bool unturned = m.b == 0 && m.a > 0;
  rotation_ = sx == 0 || unturned ? 0 : wrap_degrees(std::atan2(m.b, m.a) * 180.0 / pi);
  alpha_ = alpha;
}

Matrix DisplayObject::local_matrix() const {
  if (rotation_ == 0) return {scale_x_, 0, 0, scale_y_, x_, y_};
  double r = rotation_ * pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {c * scale_x_, s * scale_x_, -s * scale_y_, c * scale_y_, x_, y_};
}

Matrix DisplayObject::concatenated_matrix() const {
  Matrix m = local_matrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_)
    if (!p->untransformed()) m = p->local_matrix() * m;  // the stage and most layers are
  return m;
}

bool DisplayObject::untransformed() const {
  return x_ == 0 && y_ == 0 && scale_x_ == 1 && scale_y_ == 1 && rotation_ == 0;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<Stage*>(o->as_stage());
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
    out += (*it)->name_;
  }
  return out;
}

std::optional<Rect> DisplayObject::transformed(const Rect& r, const Matrix& m) const {
  if (m.b == 0 && m.c == 0) {
    // Not turned: two corners give the box.
    double x0 = m.a * r.x + m.tx, x1 = x0, y0 = m.d * r.y + m.ty, y1 = y0;
    const double far_x = m.a * (r.x + r.w) + m.tx, far_y = m.d * (r.y + r.h) + m.ty;
    if (far_x < x0) x0 = far_x;
    if (far_x > x1) x1 = far_x;
    if (far_y < y0) y0 = far_y;
    if (far_y > y1) y1 = far_y;
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  const double xs[4] = {r.x, r.x + r.w, r.x, r.x + r.w};
  const double ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    double px = m.a * xs[i] + m.c * ys[i] + m.tx;
    double py = m.b * xs[i] + m.d * ys[i] + m.ty;
    if (i == 0 || px < x0) x0 = px;
    if (i == 0 || py < y0) y0 = py;
    if (i == 0 || px > x1) x1 = px;
    if (i == 0 || py > y1) y1 = py;
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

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

std::optional<Rect> DisplayObject::bounds_under(const Matrix& m) const {
  if (bounds_stale_ || !(m == bounds_matrix_)) {
    bounds_ = compute_bounds_under(m);
    bounds_matrix_ = m;
    bounds_stale_ = false;
  }
  return bounds_;
}

std::optional<Rect> DisplayObject::compute_bounds_under(const Matrix& m) const { return content_bounds_under(m); }

std::optional<Rect> DisplayObject::content_bounds_under(const Matrix& m) const {
  auto c = content_bounds();
  if (!c) return std::nullopt;
  return transformed(*c, m);
}

void DisplayObject::invalidate_bounds() {
  for (DisplayObject* o = this; o && !o->bounds_stale_; o = o->parent_) o->bounds_stale_ = true;
}

void DisplayObject::invalidate_parent_bounds() {
  if (parent_) parent_->invalidate_bounds();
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
  auto a = stage_bounds();
  auto b = other.stage_bounds();
  if (!a || !b) return false;
  return a->x <= b->x + b->w && b->x <= a->x + a->w && a->y <= b->y + b->h && b->y <= a->y + a->h;
}

bool DisplayObject::hit_test_point(double px, double py) const {
  auto a = stage_bounds();
  return a && px >= a->x && px <= a->x + a->w && py >= a->y && py <= a->y + a->h;
}

Rect union_rect(const Rect& a, const Rect& b) {
  double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

DisplayObject* NullObject<DisplayObject>::get() { return fresh_stand_in<DisplayObject, Container>(); }
Container* NullObject<Container>::get() { return fresh_stand_in<Container>(); }

}  // namespace mw
