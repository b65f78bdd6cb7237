#include "platform/display/object_pool.h"

#include <array>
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
namespace {

#if MW_OBJECT_POOL_KEEPS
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
// Never destroyed: objects held by static handles are dropped at exit in no fixed order. What
// it holds then goes back with the process.
std::array<Shelf, sizes>& shelves() {
  static auto* s = new std::array<Shelf, sizes>;
  return *s;
}
std::size_t shelf_of(std::size_t size) { return (size + step - 1) / step; }
#endif

}  // namespace

void* allocate(std::size_t size) {
#if MW_OBJECT_POOL_KEEPS
  if (std::size_t i = shelf_of(size); i < sizes) {
    Shelf& shelf = shelves()[i];
    if (FreeBlock* b = shelf.first) {
      shelf.first = b->next;
      --shelf.count;
      return b;
    }
    return ::operator new(i * step);
  }
#endif
  return ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
#if MW_OBJECT_POOL_KEEPS
  if (std::size_t i = shelf_of(size); i < sizes) {
    Shelf& shelf = shelves()[i];
    if (shelf.count < kept_per_size) {
      shelf.first = new (block) FreeBlock{shelf.first};
      ++shelf.count;
      return;
    }
    ::operator delete(block, i * step);
    return;
  }
#endif
  ::operator delete(block, size);
}

bool keeps_blocks() { return MW_OBJECT_POOL_KEEPS != 0; }

}  // namespace mw::object_pool
