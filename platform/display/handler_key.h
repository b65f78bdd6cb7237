#pragma once
// Identity of a handler: (owner object, member function). Registering the same pair twice is
// one registration; a lambda registration gets an identity of its own.
#include <array>
#include <cstring>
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
