#pragma once
// A random source for the services that gives the same numbers in [0, 1) on every run of a
// test: a 64-bit linear congruential generator from `seed`, 53 bits a number.
#include <functional>

namespace mw::test {

inline std::function<double()> seeded_random(unsigned long long seed) {
  return [state = seed]() mutable {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
}

}  // namespace mw::test
