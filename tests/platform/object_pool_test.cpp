// Memory of dropped display objects given to the next object of the same size.
#include <array>

#include "platform/display/object_pool.h"
#include "platform/display/frame_handlers.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

// A display class too large for the pool's shelves: it takes its memory from the allocator.
class LargeClip : public MovieClip {
 public:
  std::array<double, 200> data{};
};

// A clip that counts its frames through a per-frame handler of its own.
class CountingClip : public MovieClip {
 public:
  CountingClip() { add_frame_handler(this, &CountingClip::tick); }
  void tick() { ++ticks; }
  int ticks = 0;
};

class ObjectPool : public fixture::RuntimeTest {};

TEST_F(ObjectPool, GivesAReleasedBlockToTheNextRequestOfItsSizeOnly) {
  if (!object_pool::keeps_blocks) GTEST_SKIP() << "blocks are not kept under AddressSanitizer";
  void* a = object_pool::allocate(360);
  object_pool::release(a, 360);
  void* other = object_pool::allocate(200);
  void* b = object_pool::allocate(368);  // the same 16-byte step as 360
  EXPECT_NE(other, a);
  EXPECT_EQ(b, a);
  object_pool::release(other, 200);
  object_pool::release(b, 368);
}

TEST_F(ObjectPool, AnObjectMadeInADroppedOnesMemoryStartsAfresh) {
  Ref<MovieClip> old = make<MovieClip>();
  old->set_name("old");
  old->set_x(40);
  old->goto_and_stop(3);
  old->add_child(make<MovieClip>());
  old = nullptr;
  Ref<MovieClip> fresh = make<MovieClip>();
  EXPECT_EQ(fresh->name(), "");
  EXPECT_EQ(fresh->x(), 0);
  EXPECT_EQ(fresh->current_frame(), 1);
  EXPECT_EQ(fresh->num_children(), 0);
}

// Each round's counting clip is made where the last one was, with the same handler identity.
TEST_F(ObjectPool, ObjectsMadeAndDroppedInTurnsKeepTheirOwnStateAndHandlers) {
  for (int round = 0; round < 3; ++round) {
    Ref<LargeClip> large = make<LargeClip>();
    large->data.back() = round;
    Ref<CountingClip> counting = make<CountingClip>();
    frame_handlers().run_frame();
    EXPECT_EQ(counting->ticks, 1);
    EXPECT_EQ(large->data.back(), round);
    remove_frame_handler(counting.get(), &CountingClip::tick);
  }
  EXPECT_EQ(frame_handlers().size(), 0u);
}

}  // namespace
}  // namespace mw
