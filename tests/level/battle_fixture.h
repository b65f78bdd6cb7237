#pragma once
// The battle on a small in-memory pack: the level screen with its layers, the cat figure, the
// battle panel, shots, damage numbers, effects and part drops. The arena is flat (the ground
// line, no zones) and empty; each test places its squad and its foxes, then starts the run
// handlers in their order. A memory save store with a new game, a random source whose next
// numbers a test chooses (0 once they are used up), device-less audio and a trace capture.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "level/game.h"
#include "platform/null/audio_null.h"
#include "platform/services/store.h"
#include "tests/support/screen_services.h"
#include "tests/support/trace_capture.h"

namespace mw::test {

struct Fighter {
  double hp = 100;
  double attack = 10;
  double speed = 10;
  int type = 1;            // 1 contact, 2 projectile
  int attack_frame = 74;   // a blow; shooting poses lie in 11..35
};

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The squad runs left from now on (call before placing fighters).
  void run_left();
  // Replaces the squad with these cats, at their homes on the ground line, in the run pose.
  void squad(const std::vector<Fighter>& cats);
  // Keeps the squad the set-up built from the save (a new game's) and puts it at its homes.
  void squad_from_save();
  // Places a fox on the ground line at x as the enemy placement leaves it: idle, clock off,
  // facing the squad. Answers its index in the fox record.
  int add_fox(double x, const Fighter& f, double head = 0, double body = 0, double hand = 0, bool random = false);
  // Registers the run handlers and the jump input as the end of the start walk does.
  void start_run();
  void run_frames(int n = 1);
  // Runs frames while `still` holds, at most `limit`; answers how many ran.
  template <class Pred>
  int frames_while(Pred still, int limit = 1000) {
    int n = 0;
    while (still() && n < limit) {
      run_frames();
      ++n;
    }
    return n;
  }
  // The next numbers of the random source.
  void next_random(std::vector<double> values) { random_.assign(values.begin(), values.end()); }
  // A random number that makes _rnd(n) give k.
  static double picks(int k, int n) { return (k + 0.5) / n; }

  Game& game() { return *game_; }
  Ref<MovieClip> cat(int i) { return game().arr_cat_skin.at(static_cast<std::size_t>(i)); }
  Ref<MovieClip> fox(int n) { return game().arr_fox_skin.at(static_cast<std::size_t>(n)); }
  double cat_status(int i) { return game().arr_cat_status.at(static_cast<std::size_t>(i)); }
  double fox_status(int n) { return game().arr_fox_status.at(static_cast<std::size_t>(n)); }
  // A slot of the battle panel ("p_1.slot2"), or empty.
  Ref<MovieClip> slot(const std::string& path);
  Store& save() { return env_.save(); }
  TraceLines traced(const std::string& kind) const { return env_.trace().of_kind(kind); }

  static constexpr double ground = 475;

 private:
  void fill_trail();

  std::deque<double> random_;
  ScreenServices env_{500};
  Ref<MovieClip> main_;
  Ref<Game> game_;
};

}  // namespace mw::test
