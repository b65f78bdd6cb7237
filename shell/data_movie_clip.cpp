/*
 * Gives screens short helpers for hit tests, frame tests, random numbers and adding or removing
 * clips. The helpers are static and keep no state; only the constructor stores something, the main
 * timeline. They dereference their Refs without a check, so callers must pass clips that exist.
 */
#include "shell/data_movie_clip.h"

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/num.h"
#include "platform/services/services.h"
#include "shell/main_timeline.h"

namespace mw {

DataMovieClip::DataMovieClip(std::string_view symbol_or_class)
    : MovieClip(symbol_or_class), main_tm(Main::timeline()) {}

int DataMovieClip::_hit(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
  return a->hit_test_object(*b) ? 1 : 0;
}

int DataMovieClip::_mo(const Ref<DisplayObject>& a) {
  const Stage& stage = runtime::stage();
  return a->hit_test_point(stage.mouse_x(), stage.mouse_y()) ? 1 : 0;
}

int DataMovieClip::_frame(const Ref<MovieClip>& a) { return a->on_last_frame() ? 1 : 0; }

int DataMovieClip::_frame2(const Ref<MovieClip>& a, double n) { return a->current_frame() == n ? 1 : 0; }

// The cast drops the fraction: random() = 0.9 with n = 4 gives 3.
int DataMovieClip::_rnd(double n) { return to_int(services().random() * n); }

Ref<MovieClip> DataMovieClip::_sp(const Ref<DisplayObject>&, std::string_view c, const Ref<Container>& parent,
                                  double x, double y) {
  Ref<MovieClip> made = runtime::create_clip(c);
  parent->add_child(made);
  made->set_x(x);
  made->set_y(y);
  return made;
}

// Takes the clip off the display list only; the caller's Ref still holds it afterwards.
void DataMovieClip::_re(const Ref<DisplayObject>& c, const Ref<Container>& p) { p->remove_child(c.get()); }

}  // namespace mw
