/*
 * Turns cat and zone numbers into press points; index 0 is filler so numbers index directly.
 */
#include "gym_fixture.h"

namespace mw::test {
namespace {
constexpr double home_x[] = {0, 599, 489, 383, 278};
}  // namespace

Point home_area(int n) { return n == 5 ? Point{411, 370} : Point{home_x[n], 462}; }

Point zone_area(int z) {
  constexpr Point zones[] = {{0, 0}, {100, 290}, {240, 330}, {660, 330}};
  return zones[z];
}

}  // namespace mw::test
