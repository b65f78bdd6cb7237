#pragma once
// Dressing a cat figure in one outfit: the seven part clips show the skin frame and the ten
// outfit layers the outfit's frame (outfit id + 1; frame 1 is bare).
#include "platform/movie_clip.h"

namespace mw {

// Skin frame of the menu's decoration figures.
inline constexpr int decor_skin = 7;

void dress_in_outfit(MovieClip& figure, int skin, int outfit);

}  // namespace mw
