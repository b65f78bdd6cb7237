#pragma once
// Identity of a handler: (owner object, member function). Registering the same pair twice is
// one registration; a lambda registration gets an identity of its own.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeinfo>

namespace mw {

struct HandlerKey {
  const void* owner = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> fn{};
  unsigned long serial = 0;  // nonzero for lambda registrations

  bool operator==(const HandlerKey& o) const {
    return owner == o.owner && serial == o.serial && fn == o.fn &&
           (type == o.type || (type && o.type && *type == *o.type));
  }
};

// Hashes what equality compares, except the member function's type: equal keys have equal
// owners and pointer bytes, and the type is a tie-breaker that needs no hashing.
struct HandlerKeyHash {
  std::size_t operator()(const HandlerKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.owner);
    auto mix = [&h](std::size_t v) { h ^= v + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (h << 6) + (h >> 2); };
    mix(std::hash<unsigned long>{}(k.serial));
    static_assert(sizeof(HandlerKey::fn) % sizeof(std::size_t) == 0);
    for (std::size_t i = 0; i < k.fn.size(); i += sizeof(std::size_t)) {
      std::size_t word = 0;
      std::memcpy(&word, k.fn.data() + i, sizeof(word));
      mix(word);
    }
    return h;
  }
};

template <class M>
HandlerKey member_key(const void* owner, M method) {
  static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
  HandlerKey k;
  k.owner = owner;
  k.type = &typeid(M);
  std::memcpy(k.fn.data(), &method, sizeof(M));
  return k;
}

HandlerKey unique_key(const void* owner);

}  // namespace mw
