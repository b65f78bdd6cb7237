// Per-frame handlers: one global order, changed during a frame by the handlers themselves.
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/frame_handlers.h"
#include "tests/platform/fixture_pack.h"

namespace mw {
namespace {

// An owner with two handler methods; each run appends its letter to the shared log.
// `on_first_turn` runs once, inside the owner's first `tick`.
class Actor : public RefCounted {
 public:
  Actor(char letter, std::string& log) : letter_(letter), log_(log) {}
  void tick() {
    log_ += letter_;
    if (on_first_turn) std::exchange(on_first_turn, nullptr)();
  }
  void other() { log_ += static_cast<char>(letter_ - 'A' + 'a'); }
  std::function<void()> on_first_turn;

 private:
  char letter_;
  std::string& log_;
};

// "+A" registers A's tick, "-A" removes it; a lower-case letter stands for A's other method.
struct Op {
  char sign;
  char who;
};

struct OrderCase {
  const char* name;
  std::vector<Op> before;    // before the first frame
  std::vector<Op> during_a;  // inside A's turn of the first frame
  const char* first_frame;
  const char* second_frame;
};

class HandlerOrder : public fixture::RuntimeTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  void apply(const Op& op) {
    Actor* a = actors_.at(static_cast<char>(std::toupper(op.who))).get();
    bool tick = std::isupper(op.who) != 0;
    auto method = tick ? &Actor::tick : &Actor::other;
    if (op.sign == '+')
      add_frame_handler(a, method);
    else
      remove_frame_handler(a, method);
  }
  std::string frame() {
    log_.clear();
    stage().run_frame();
    return log_;
  }

  std::string log_;
  std::map<char, Ref<Actor>> actors_{{'A', make<Actor>('A', log_)},
                                     {'B', make<Actor>('B', log_)},
                                     {'C', make<Actor>('C', log_)},
                                     {'D', make<Actor>('D', log_)}};
};

TEST_P(HandlerOrder, RunsInRegistrationOrderAsChangedDuringTheFrame) {
  const OrderCase& c = GetParam();
  for (const Op& op : c.before) apply(op);
  actors_['A']->on_first_turn = [this, &c] {
    for (const Op& op : c.during_a) apply(op);
  };
  EXPECT_EQ(frame(), c.first_frame);
  EXPECT_EQ(frame(), c.second_frame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HandlerOrder,
    ::testing::Values(
        OrderCase{"in_registration_order", {{'+', 'B'}, {'+', 'A'}, {'+', 'C'}}, {}, "BAC", "BAC"},
        OrderCase{"one_owner_two_methods_are_two_handlers", {{'+', 'A'}, {'+', 'a'}, {'+', 'B'}}, {}, "AaB", "AaB"},
        OrderCase{"duplicate_registration_is_one", {{'+', 'A'}, {'+', 'B'}, {'+', 'A'}}, {}, "AB", "AB"},
        OrderCase{"reregistered_after_removal_goes_last",
                  {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}, {'-', 'A'}, {'+', 'A'}},
                  {},
                  "BCA",
                  "BCA"},
        OrderCase{"removing_an_unregistered_one_does_nothing",
                  {{'+', 'A'}, {'+', 'B'}, {'-', 'D'}, {'-', 'b'}},
                  {},
                  "AB",
                  "AB"},
        OrderCase{"removed_before_its_turn_still_runs_that_frame",
                  {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}},
                  {{'-', 'C'}},
                  "ABC",
                  "AB"},
        OrderCase{"removed_after_its_turn_is_gone_next_frame",
                  {{'+', 'B'}, {'+', 'A'}, {'+', 'C'}},
                  {{'-', 'B'}},
                  "BAC",
                  "AC"},
        OrderCase{"removing_itself_finishes_its_turn", {{'+', 'A'}, {'+', 'B'}}, {{'-', 'A'}}, "AB", "B"},
        OrderCase{"added_during_the_frame_runs_from_the_next", {{'+', 'A'}, {'+', 'B'}}, {{'+', 'D'}}, "AB", "ABD"},
        OrderCase{"duplicate_during_the_frame_is_one", {{'+', 'A'}, {'+', 'B'}}, {{'+', 'B'}, {'+', 'A'}}, "AB", "AB"},
        OrderCase{"removed_and_readded_before_its_turn_runs_once_then_goes_last",
                  {{'+', 'A'}, {'+', 'B'}, {'+', 'C'}},
                  {{'-', 'B'}, {'+', 'B'}},
                  "ABC",
                  "ACB"},
        OrderCase{"removed_and_readded_after_its_turn_goes_last",
                  {{'+', 'A'}, {'+', 'B'}},
                  {{'-', 'A'}, {'+', 'A'}},
                  "AB",
                  "BA"}),
    fixture::CaseName());

// An owner that records its own destruction.
class Mortal : public RefCounted {
 public:
  explicit Mortal(bool& gone) : gone_(gone) {}
  ~Mortal() override { gone_ = true; }
  void tick() { ++runs; }
  // Unregisters itself and then still touches its own state.
  void tick_once() {
    remove_frame_handler(this, &Mortal::tick_once);
    ++runs;
  }
  int runs = 0;

 private:
  bool& gone_;
};

class HandlerOwnership : public fixture::RuntimeTest {};

TEST_F(HandlerOwnership, RegistrationKeepsItsOwnerAliveUntilRemoved) {
  bool gone = false;
  Mortal* raw = nullptr;
  {
    Ref<Mortal> m = make<Mortal>(gone);
    raw = m.get();
    add_frame_handler(raw, &Mortal::tick);
  }
  stage().run_frame();
  ASSERT_FALSE(gone);
  EXPECT_EQ(raw->runs, 1);
  remove_frame_handler(raw, &Mortal::tick);
  EXPECT_TRUE(gone);
}

TEST_F(HandlerOwnership, OwnerHeldOnlyByItsHandlerSurvivesRemovingItselfMidCall) {
  bool gone = false;
  add_frame_handler(make<Mortal>(gone).get(), &Mortal::tick_once);
  stage().run_frame();
  EXPECT_TRUE(gone);
  EXPECT_EQ(frame_handlers().size(), 0u);
}

}  // namespace
}  // namespace mw
