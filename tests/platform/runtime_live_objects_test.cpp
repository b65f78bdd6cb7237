// The table of live objects, through which the runtime's teardown reaches every object alive.
#include <algorithm>
#include <vector>

#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

class LiveObjects : public fixture::RuntimeTest {
 protected:
  // Where each of `objects` stands among the live objects (-1 when it is not there).
  static std::vector<long> places(const std::vector<const DisplayObject*>& objects) {
    const std::vector<Ref<DisplayObject>> live = DisplayObject::live_objects();
    std::vector<long> out;
    for (const DisplayObject* o : objects) {
      auto it = std::find_if(live.begin(), live.end(), [o](const Ref<DisplayObject>& r) { return r.get() == o; });
      out.push_back(it == live.end() ? -1 : it - live.begin());
    }
    return out;
  }
};

TEST_F(LiveObjects, AreListedNewestFirstAlsoWhenAnObjectTakesTheRowOfADroppedOne) {
  Ref<MovieClip> first = make<MovieClip>();
  Ref<MovieClip> second = make<MovieClip>();
  Ref<MovieClip> third = make<MovieClip>();
  second = nullptr;
  Ref<MovieClip> fourth = make<MovieClip>();  // made into the row the second one left
  const std::vector<long> at = places({fourth.get(), third.get(), first.get()});
  ASSERT_TRUE(std::all_of(at.begin(), at.end(), [](long p) { return p >= 0; }));
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
}

TEST_F(LiveObjects, TeardownLetsGoOfACycleMadeOfObjectsInReusedRows) {
  for (int i = 0; i < 3; ++i) (void)make<MovieClip>();  // rows freed at once
  Ref<MovieClip> a = make<MovieClip>();
  Ref<MovieClip> b = make<MovieClip>();
  a->add_child(b);
  b->set_mask(a);  // b holds a through its mask, a holds b as its child
  const DisplayObject* raw_a = a.get();
  const DisplayObject* raw_b = b.get();
  a = nullptr;
  b = nullptr;
  ASSERT_EQ(places({raw_a, raw_b}).size(), 2u);
  runtime::reset();
  for (const Ref<DisplayObject>& o : DisplayObject::live_objects()) {
    EXPECT_NE(o.get(), raw_a);
    EXPECT_NE(o.get(), raw_b);
  }
}

}  // namespace
}  // namespace mw
