#pragma once
// The wardrobe's ticket panel and tutorials under test: taps on the centre of a named clip, the
// reveal run to its end, and what a layer holds.
#include <string>

#include "platform/display/container.h"
#include "platform/pack/asset_pack.h"
#include "wardrobe_fixture.h"

namespace mw::test {

class TicketScreenTest : public WardrobeTest {
 protected:
  // A tap at the centre of the clip at that path under the wardrobe.
  void tap_on(const std::string& path) {
    Ref<MovieClip> target = fit()->clip(path);
    ASSERT_TRUE(target) << path;
    const auto box = target->stage_bounds();
    ASSERT_TRUE(box) << path << " has no area";
    tap({box->x + box->w / 2, box->y + box->h / 2});
  }
  // Frames run until the ticket panel is idle again; how many it took.
  int run_until_idle(int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      run_frames();
      if (fit()->ticket_wear_new_status == 1) return frames;
    }
    ADD_FAILURE() << "the reveal never ended";
    return limit;
  }
  Ref<MovieClip> top_layer() const { return fit()->clip("up_all_zone"); }
  Ref<MovieClip> tip_layer() const { return fit()->clip("panel_zone"); }
  // The symbol of a layer's only child ("" when it holds none or several).
  static std::string only_child(const Ref<MovieClip>& layer) {
    if (layer->num_children() != 1) return "";
    Ref<MovieClip> child = ref_cast<MovieClip>(layer->child_at(0));
    return child && child->symbol() ? child->symbol()->name : "";
  }
};

}  // namespace mw::test
