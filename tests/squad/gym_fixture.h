#pragma once
// The gym on the game pack. Points of the pack's layout: the cats' home areas, the spot and the
// three zones.
#include "squad/gym.h"
#include "squad_fixture.h"

namespace mw::test {

// Inside telo_<n>: n = 1..4 the homes, 5 the training spot.
Point home_area(int n);
// Inside zona_<z>: 1 attack, 2 hp, 3 speed.
Point zone_area(int z);
// A point over no hit area of the gym.
inline constexpr Point nowhere = {380, 200};

class GymTest : public SquadScreenTest {
 protected:
  void open_gym() { open_screen("gym_frame"); }
  Ref<Gym> gym() const { return ref_cast<Gym>(main->clip("gym")); }
};

}  // namespace mw::test
