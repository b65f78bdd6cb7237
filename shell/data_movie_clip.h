#pragma once
// The base of the level state block: two run flags, scratch members that the level screen's
// methods share, the main timeline, and the small display helpers of every screen.
//
// The predicates answer 1 or 0. Boxes are stage bounding boxes: visibility and drawn shape
// do not count.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/display/movie_clip.h"

namespace mw {

class DataMovieClip : public MovieClip {
 public:
  explicit DataMovieClip(std::string_view symbol_or_class);

  // 1 when the stage boxes of a and b overlap.
  static int _hit(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b);
  // 1 when the pointer lies inside the stage box of a.
  static int _mo(const Ref<DisplayObject>& a);
  // 1 when a shows its last frame.
  static int _frame(const Ref<MovieClip>& a);
  // 1 when a shows frame n.
  static int _frame2(const Ref<MovieClip>& a, double n);
  // A random whole number 0..n-1 (the integer part of random() * n).
  static int _rnd(double n);
  // A new clip of class c, added on top of parent's children at (x, y). The first argument is
  // ignored: callers pass the variable they assign the result to.
  static Ref<MovieClip> _sp(const Ref<DisplayObject>& ignored, std::string_view c, const Ref<Container>& parent,
                            double x, double y);
  // Removes c from its container p.
  static void _re(const Ref<DisplayObject>& c, const Ref<Container>& p);

  bool game_stop = false;
  bool game_pausa = false;

  double i = NAN, i2 = NAN, i3 = NAN, i4 = NAN, i5 = NAN, j = NAN, j2 = NAN;
  std::string i_in;
  double rnd_for = NAN, rnd_for2 = NAN, rnd_for3 = NAN, rnd_for4 = NAN, rnd_for5 = NAN, rnd_for7 = NAN;
  double dx = NAN, dy = NAN;
  double ugol = NAN;
  double vracenie = NAN;
  Ref<MovieClip> sprite_var, sprite2_var;
  Ref<MovieClip> main_tm;
};

}  // namespace mw
