/*
 * Dresses a figure by moving its named clips to fixed frames, first the parts by skin and then the
 * clothing layers by outfit. Most layers sit inside a part and are reached through it.
 */
#include "shell/outfit_dress.h"

#include <array>
#include <string_view>

namespace mw {
namespace {
constexpr std::array<std::string_view, 7> part_clips = {"head_cl",  "hand_l_cl", "hand_r_cl", "body_cl",
                                                        "foot1_cl", "foot2_cl",  "tail_cl"};
constexpr std::array<std::string_view, 10> outfit_layers = {
    "head_cl.h2",          "hand_l_cl.w2",  "hand_r_cl.s2",  "body_cl.b2", "hand_l_cl.sleeve_cl",
    "hand_r_cl.sleeve_cl", "foot1_cl.p2",   "foot2_cl.p2",   "skirt_cl",   "cloak_cl"};
}  // namespace

void dress_in_outfit(MovieClip& figure, int skin, int outfit) {
  // Parts first: a part's new skin frame may bring fresh layer clips.
  for (std::string_view part : part_clips) figure.clip(part)->goto_and_stop(skin);
  // Outfit 1 therefore stops on frame 2, and outfit 0 leaves the layers bare.
  for (std::string_view layer : outfit_layers) figure.clip(layer)->goto_and_stop(outfit + 1);
}

}  // namespace mw
