// The disco-light decor picks one of its four looks each time its timeline passes frame 1.
#include "shell/decor.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/display/runtime.h"
#include "platform/display/stage.h"
#include "platform/services/services.h"
#include "tests/support/pack_builder.h"

namespace mw::test {
namespace {

class DecorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPack pack;
    add_symbol(pack, "look", 4);
    Symbol& decor = add_symbol(pack, "decor_light", 3);
    decor.class_name = "Decor_1255";
    add_layer(decor, "look", "r_2");
    install(std::move(pack));
    runtime::register_class<Decor_1255>("Decor_1255");
    // Scripted values come out in order, then 0.0 once the queue is empty.
    services().random = [this] {
      if (randoms.empty()) return 0.0;
      double r = randoms.front();
      randoms.pop_front();
      return r;
    };
  }
  void TearDown() override {
    runtime::reset();
    runtime::set_pack(nullptr);
    // The random callback captures this fixture and the services are global, so they are replaced
    // before the fixture dies.
    services() = Services{};
  }

  std::deque<double> randoms;
};

TEST_F(DecorTest, EachPassOfFrame1PicksALookAndHoldsIt) {
  // The expected looks follow floor(4r) + 1: 0.25 gives 2, 0.74 (2.96) gives 3 and 0.999 gives 4.
  randoms = {0.0, 0.25, 0.74, 0.999};
  Ref<MovieClip> decor = runtime::create_clip("Decor_1255");
  runtime::stage().add_child(decor);
  for (int look : {1, 2, 3, 4}) {
    SCOPED_TRACE(look);
    EXPECT_EQ(decor->clip("r_2")->current_frame(), look);
    EXPECT_FALSE(decor->clip("r_2")->is_playing());
    // Three frames are one pass of the decor's timeline, back to frame 1 where the next look is
    // picked. On the last look the queue is empty, so no frame runs and the decor is still on
    // frame 1 below.
    for (int f = 0; f < 3 && !randoms.empty(); ++f) runtime::stage().run_frame();
  }
  EXPECT_EQ(decor->current_frame(), 1);
}

}  // namespace
}  // namespace mw::test
