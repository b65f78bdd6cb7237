#include "tools/prove/proof_search.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace mw::proof {
namespace {

class Search {
 public:
  Search(const ProofSetup& setup, const SearchLimits& limits, const ProgressLine& progress)
      : setup_(setup), limits_(limits), progress_(progress) {}

  SearchResult run() {
    Jumps none;
    Attempt first = attempt(none);
    if (first.end != Attempt::End::broken && explore(none, first)) anchor_proof();
    return std::move(result_);
  }

 private:
  Attempt attempt(const Jumps& jumps) {
    Attempt a = play(setup_, proof_script(setup_.level, jumps));
    ++result_.attempts;
    const bool better = result_.attempts == 1 || a.progress > result_.best.progress || a.end == Attempt::End::goal;
    if (better) {
      result_.best = a;
      result_.jumps = jumps;
      result_.script = proof_script(setup_.level, jumps);
    }
    if (progress_ && (better || result_.attempts % 50 == 0))
      progress_("attempt " + std::to_string(result_.attempts) + ", " + std::to_string(jumps.size()) + " jumps: " +
                describe(a) + (better ? "" : " (best so far: " + describe(result_.best) + ")"));
    return a;
  }

  // The ticks to try the next jump at: ticks the squad could jump at after the last jump. First
  // back from the trouble (the failure, or the last new ground of a squad that stopped or went
  // round in circles), latest first, `stride` apart; then, for a squad going round, along the
  // round it went; then the rest since the last jump, earliest first, twice as far apart.
  Jumps candidates(const Jumps& jumps, const Attempt& a) const {
    using End = Attempt::End;
    const bool ended_there = a.end == End::fall || a.end == End::defeat;
    const long long last = static_cast<long long>(a.chances.size()) - 1;
    const long long trouble = std::min(last, ended_there ? a.end_offset : a.new_ground_offset);
    const long long after = jumps.empty() ? 0 : jumps.back() + 2;
    const long long window = std::max(after, trouble - limits_.look_back);
    Jumps out;
    std::set<long long> taken;
    long long previous = -1;
    auto take = [&](long long t, long long stride) {
      if (t < after || t > last || !a.chances[static_cast<std::size_t>(t)] || taken.contains(t)) return;
      if (previous >= 0 && std::abs(previous - t) < stride) return;
      out.push_back(t);
      taken.insert(t);
      previous = t;
    };
    for (long long t = trouble; t >= window; --t) take(t, limits_.stride);
    previous = -1;
    if (a.end == End::circling || a.end == End::out_of_time)
      for (long long t = trouble + 1; t <= std::min(last, a.end_offset); ++t) take(t, limits_.stride);
    previous = -1;
    for (long long t = after; t < window; ++t) take(t, 2 * limits_.stride);
    return out;
  }

  // The proof with its jumps timed from the anchors before them, when it still reaches the goal.
  void anchor_proof() {
    const std::string anchored = proof_script(setup_.level, result_.jumps, result_.best.anchors);
    if (anchored == result_.script) return;
    Attempt check = play(setup_, anchored);
    ++result_.attempts;
    if (check.end == Attempt::End::goal) result_.script = anchored;
  }

  // Whether the attempt with one jump more stands somewhere the attempt without it never stood:
  // a floor up high replaces the ground under it cell for cell, so counting would not see it.
  static bool opens_new_ground(const Attempt& before, const Attempt& after) {
    return !std::includes(before.stood.begin(), before.stood.end(), after.stood.begin(), after.stood.end());
  }

  bool explore(const Jumps& jumps, const Attempt& a) {
    if (a.end == Attempt::End::goal) {
      result_.found = true;
      return true;
    }
    if (a.end == Attempt::End::broken) return false;
    for (long long t : candidates(jumps, a)) {
      if (result_.attempts >= limits_.attempts) return false;
      Jumps more = jumps;
      more.push_back(t);
      Attempt next = attempt(more);
      if (next.end == Attempt::End::broken) return false;
      if (next.end != Attempt::End::goal && !opens_new_ground(a, next)) continue;
      if (explore(more, next)) return true;
    }
    return false;
  }

  const ProofSetup& setup_;
  const SearchLimits& limits_;
  const ProgressLine& progress_;
  SearchResult result_;
};

}  // namespace

SearchResult search_proof(const ProofSetup& setup, const SearchLimits& limits, const ProgressLine& progress) {
  return Search(setup, limits, progress).run();
}

}  // namespace mw::proof
