#pragma once
// Memory for display objects, kept for the next object of the same size. A timeline that swaps
// an instance every few frames drops one object and makes the next of the same class at once;
// taking the block just freed spares the general allocator both calls. Only the memory is
// reused: every object is constructed and destroyed in full as before.
//
// Under AddressSanitizer nothing is kept, so that every use of a dropped object is caught.
// The display list lives on the main thread; so does this pool.
#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MW_OBJECT_POOL_KEEPS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MW_OBJECT_POOL_KEEPS 0
#endif
#endif
#ifndef MW_OBJECT_POOL_KEEPS
#define MW_OBJECT_POOL_KEEPS 1
#endif

namespace mw::object_pool {

// Whether released blocks are kept for reuse (not under AddressSanitizer).
constexpr bool keeps_blocks = MW_OBJECT_POOL_KEEPS != 0;

namespace detail {
// Blocks are kept by size in steps of 16 bytes, up to objects of 1 KiB; a few per size is all
// that swapping needs (the old instance goes just before the new one comes), and the cap keeps
// a burst of drops from holding memory for good.
constexpr std::size_t step = 16;
constexpr std::size_t sizes = 64;
constexpr int kept_per_size = 256;

struct FreeBlock {
  FreeBlock* next;
};
struct Shelf {
  FreeBlock* first = nullptr;
  int count = 0;
};
// Constant-initialised and trivially destroyed, so usable by objects made and dropped at any
// time of the program, static ones included. What it holds at exit goes back with the process.
inline constinit std::array<Shelf, sizes> shelves{};
constexpr std::size_t shelf_of(std::size_t size) { return (size + step - 1) / step; }
}  // namespace detail

inline void* allocate(std::size_t size) {
  if constexpr (keeps_blocks) {
    using namespace detail;
    if (const std::size_t i = shelf_of(size); i < sizes) {
      Shelf& shelf = shelves[i];
      if (FreeBlock* b = shelf.first) {
        shelf.first = b->next;
        --shelf.count;
        return b;
      }
      return ::operator new(i * step);
    }
  }
  return ::operator new(size);
}

inline void release(void* block, std::size_t size) noexcept {
  if constexpr (keeps_blocks) {
    using namespace detail;
    if (const std::size_t i = shelf_of(size); i < sizes) {
      Shelf& shelf = shelves[i];
      if (shelf.count < kept_per_size) {
        shelf.first = new (block) FreeBlock{shelf.first};
        ++shelf.count;
        return;
      }
      ::operator delete(block, i * step);
      return;
    }
  }
  ::operator delete(block, size);
}

}  // namespace mw::object_pool
