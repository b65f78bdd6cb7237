#pragma once
// The pointer's last position on the stage, as the stage's pointer events report it.
namespace mw {

struct PointerPosition {
  double x = 0, y = 0;
};

// Starts following the stage's pointer events (again after a runtime reset).
void track_pointer_position();
const PointerPosition& pointer_position();

}  // namespace mw
