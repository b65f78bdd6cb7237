#pragma once
// What the wardrobe's ticket reveal shows, and when.
//
// A gold ticket shows one ray with the granted artifact, put into the ray's picture at frame 40
// before the ray plays on from frame 41. A general ticket shows one ray per won part, in the
// order body, head, hand, each after a wait of 11 frames: the parts fill the reveal slots from
// 4 minus their number up to 3, so every outcome ends after slot 3.
#include <optional>

#include "save/save_store.h"

namespace mw::tickets {

// The ticket panel's state (`ticket_wear_new_status`): taking presses, or a reveal running.
inline constexpr int reveal_idle = 1;
inline constexpr int reveal_artifact = 2;
inline constexpr int reveal_parts = 3;

// Where the rays stand, in the wardrobe's top layer.
inline constexpr double ray_x = 384;
inline constexpr double ray_y = 240;
// The countdown of a wait before a part ray: decremented before its test, so a ray comes on the
// eleventh frame of each wait.
inline constexpr int reveal_wait = 10;
// The artifact ray's frame that takes the artifact's picture, and the frame it plays on from.
inline constexpr int artifact_picture_frame = 40;
inline constexpr int artifact_shown_frame = 41;
// The slot after the last: the reveal is over.
inline constexpr int reveal_end_slot = 4;

// The part that reveal slot 1..3 shows for draw outcome 1..7; nullopt for a slot the outcome
// leaves empty, and for any other outcome or slot.
std::optional<PartSlot> slot_part(int outcome, int slot);

// A won hand is shown twice, one picture offset from the other.
struct Offset {
  double x, y;
};
inline constexpr Offset hand_pictures[] = {{5, -5}, {-5, 0}};

}  // namespace mw::tickets
