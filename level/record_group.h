#pragma once
// Record groups: an entity kind stored as parallel arrays, one array per attribute, all indexed
// by the entity's position. A group type lists its arrays once, in `arrays(self)`, and these
// helpers keep every array of the group in step: append to all, splice all at one index,
// reverse all, and tell whether the lengths still agree.
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

namespace mw::record {

// Number of entities: the length of the group's first array.
template <class R>
std::size_t size(const R& r) {
  return std::get<0>(R::arrays(r)).size();
}

// True when every array of the group has the same length.
template <class R>
bool lengths_equal(const R& r) {
  const std::size_t n = size(r);
  return std::apply([n](const auto&... a) { return ((a.size() == n) && ...); }, R::arrays(r));
}

// Appends one entity: one value per array, in the order the group lists them.
template <class R, class... V>
void push(R& r, V&&... values) {
  static_assert(sizeof...(V) == std::tuple_size_v<decltype(R::arrays(r))>, "one value per array of the group");
  std::apply([&](auto&... a) { (a.emplace_back(std::forward<V>(values)), ...); }, R::arrays(r));
}

// Removes entity i from every array; later entities move down by one. Out of range: nothing.
template <class R>
void erase(R& r, std::size_t i) {
  std::apply(
      [i](auto&... a) { ((i < a.size() ? (void)a.erase(a.begin() + static_cast<std::ptrdiff_t>(i)) : (void)0), ...); },
      R::arrays(r));
}

template <class R>
void reverse(R& r) {
  std::apply([](auto&... a) { ((void)std::reverse(a.begin(), a.end()), ...); }, R::arrays(r));
}

template <class R>
void clear(R& r) {
  std::apply([](auto&... a) { (a.clear(), ...); }, R::arrays(r));
}

}  // namespace mw::record
