// Per-frame handlers: one global order, changed during a frame by the handlers themselves.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <random>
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

// Owners whose counted base is not their first, and handlers that are virtual: the handler runs
// on the whole object, and an override answers for the method registered.
class Named {
 public:
  virtual ~Named() = default;
  std::string label = "whole";
};
class Ticker : public Named, public RefCounted {
 public:
  virtual void tick() { seen += label; }
  std::string seen;
};
class LoudTicker : public Ticker {
 public:
  void tick() override { seen += "loud"; }
};

struct OwnerShapeCase {
  const char* name;
  std::function<Ref<Ticker>()> make_owner;
  const char* seen;
};

class HandlerOwnerShape : public fixture::RuntimeTest, public ::testing::WithParamInterface<OwnerShapeCase> {};

TEST_P(HandlerOwnerShape, HandlerRunsOnTheObjectThatRegisteredIt) {
  Ref<Ticker> owner = GetParam().make_owner();
  add_frame_handler(owner.get(), &Ticker::tick);
  stage().run_frame();
  stage().run_frame();
  EXPECT_EQ(owner->seen, GetParam().seen);
  remove_frame_handler(owner.get(), &Ticker::tick);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, HandlerOwnerShape,
    ::testing::Values(OwnerShapeCase{"counted_base_second", [] { return make<Ticker>(); }, "wholewhole"},
                      OwnerShapeCase{"virtual_method_overridden",
                                     [] { return Ref<Ticker>(make<LoudTicker>()); }, "loudloud"}),
    fixture::CaseName());

// The ordering rules in their plainest form: a list searched on every change and copied at the
// start of every frame. The registry must agree with it through any mix of changes.
class PlainOrder {
 public:
  void add(int id) {
    if (std::find(list_.begin(), list_.end(), id) == list_.end()) list_.push_back(id);
  }
  void remove(int id) { std::erase(list_, id); }
  std::size_t size() const { return list_.size(); }
  void frame(const std::function<void(int)>& run) {
    const std::vector<int> registered = list_;
    for (int id : registered) run(id);
  }

 private:
  std::vector<int> list_;
};

// Owners of two handlers each; handler 2k is owner k's `tick`, 2k + 1 its `other`.
class Churner : public RefCounted {
 public:
  explicit Churner(std::function<void(int)>& on_run, int index) : on_run_(on_run), index_(index) {}
  void tick() { on_run_(2 * index_); }
  void other() { on_run_(2 * index_ + 1); }

 private:
  std::function<void(int)>& on_run_;
  int index_;
};

// A random change: add or remove one of `ids` handlers, or nothing, from a generator that the
// registry's run and the plain list's run draw from in the same order.
struct Change {
  bool add;
  int id;
};
std::optional<Change> draw_change(std::mt19937& rng, int ids, unsigned one_in) {
  if (rng() % one_in != 0) return std::nullopt;
  const bool add = rng() % 2 == 0;
  return Change{add, static_cast<int>(rng() % static_cast<unsigned>(ids))};
}

class HandlerChurn : public fixture::RuntimeTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  static constexpr int kOwners = 12;
  static constexpr int kIds = 2 * kOwners;

  void apply(const Change& c) {
    Churner* owner = owners_[static_cast<std::size_t>(c.id / 2)].get();
    auto method = c.id % 2 == 0 ? &Churner::tick : &Churner::other;
    if (c.add)
      add_frame_handler(owner, method);
    else
      remove_frame_handler(owner, method);
  }

  std::function<void(int)> on_run_;
  std::vector<Ref<Churner>> owners_ = [this] {
    std::vector<Ref<Churner>> all;
    for (int i = 0; i < kOwners; ++i) all.push_back(make<Churner>(on_run_, i));
    return all;
  }();
};

TEST_P(HandlerChurn, AgreesWithThePlainListThroughChangesInAndBetweenFrames) {
  std::mt19937 registry_rng(GetParam()), plain_rng(GetParam());
  PlainOrder plain;
  for (int frame = 0; frame < 300; ++frame) {
    for (int i = 0; i < 4; ++i) {
      if (auto c = draw_change(registry_rng, kIds, 1)) apply(*c);
      if (auto c = draw_change(plain_rng, kIds, 1)) c->add ? plain.add(c->id) : plain.remove(c->id);
    }
    std::vector<int> ran, expected;
    on_run_ = [&](int id) {
      ran.push_back(id);
      if (auto c = draw_change(registry_rng, kIds, 3)) apply(*c);
    };
    stage().run_frame();
    plain.frame([&](int id) {
      expected.push_back(id);
      if (auto c = draw_change(plain_rng, kIds, 3)) c->add ? plain.add(c->id) : plain.remove(c->id);
    });
    ASSERT_EQ(ran, expected) << "frame " << frame;
    ASSERT_EQ(frame_handlers().size(), plain.size()) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HandlerChurn, ::testing::Values(1u, 7u, 2024u));

TEST_F(HandlerOrder, ManyRegistrationsKeepTheirOrderThroughRemovals) {
  std::string log;
  std::vector<Ref<Actor>> actors;
  for (char c = 'A'; c <= 'Z'; ++c) {
    actors.push_back(make<Actor>(c, log));
    add_frame_handler(actors.back().get(), &Actor::tick);
  }
  // Removing every other one, then the first again and registering it anew, sends it last.
  for (std::size_t i = 1; i < actors.size(); i += 2) remove_frame_handler(actors[i].get(), &Actor::tick);
  remove_frame_handler(actors[0].get(), &Actor::tick);
  add_frame_handler(actors[0].get(), &Actor::tick);
  add_frame_handler(actors[2].get(), &Actor::tick);  // registered already: stays where it is
  stage().run_frame();
  EXPECT_EQ(log, "CEGIKMOQSUWYA");
}

// An owner whose destruction changes the registrations of others.
class Leaver : public RefCounted {
 public:
  explicit Leaver(std::function<void()> on_destroy) : on_destroy_(std::move(on_destroy)) {}
  ~Leaver() override { on_destroy_(); }
  void tick() {}

 private:
  std::function<void()> on_destroy_;
};

TEST_F(HandlerOrder, OwnerReleasedWithItsRegistrationMayChangeOtherRegistrations) {
  Actor* a = actors_['A'].get();
  Actor* b = actors_['B'].get();
  Actor* c = actors_['C'].get();
  add_frame_handler(a, &Actor::tick);
  add_frame_handler(b, &Actor::tick);
  auto leave = [a, c] {
    remove_frame_handler(a, &Actor::tick);
    add_frame_handler(c, &Actor::tick);
  };
  // Held only by its registration (the caller's reference goes at the end of the statement).
  auto registered_leaver = [](std::function<void()> on_destroy) {
    Leaver* l = nullptr;
    add_frame_handler(l = make<Leaver>(std::move(on_destroy)).get(), &Leaver::tick);
    return l;
  };
  // Removed between frames: the owner goes at once.
  Leaver* outside = registered_leaver(leave);
  remove_frame_handler(outside, &Leaver::tick);
  EXPECT_EQ(frame(), "BC");

  // Removed during a frame: the owner goes when the frame is over, and its changes count from
  // the next frame.
  add_frame_handler(a, &Actor::tick);
  Leaver* inside = registered_leaver([a, b] {
    remove_frame_handler(b, &Actor::tick);
    add_frame_handler(a, &Actor::tick);  // registered already: no change
  });
  actors_['B']->on_first_turn = [inside] { remove_frame_handler(inside, &Leaver::tick); };
  EXPECT_EQ(frame(), "BCA");
  EXPECT_EQ(frame(), "CA");
}

}  // namespace
}  // namespace mw
