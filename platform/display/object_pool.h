#pragma once
// Memory for display objects, kept for the next object of the same size. A timeline that swaps
// an instance every few frames drops one object and makes the next of the same class at once;
// taking the block just freed spares the general allocator both calls and brings back memory
// that is still in the caches. Only the memory is reused: every object is constructed and
// destroyed in full as before.
//
// Under AddressSanitizer nothing is kept, so that every use of a dropped object is caught.
// The display list lives on the main thread; so does this pool.
#include <cstddef>

namespace mw::object_pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;
// Whether released blocks are kept for reuse (not under AddressSanitizer).
bool keeps_blocks();

}  // namespace mw::object_pool
