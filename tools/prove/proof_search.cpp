#include "tools/prove/proof_search.h"

#include <algorithm>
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
    if (first.end != Attempt::End::broken) explore(none, first);
    return std::move(result_);
  }

 private:
  Attempt attempt(const Jumps& jumps) {
    Attempt a = play(setup_, jumps);
    ++result_.attempts;
    const bool better = result_.attempts == 1 || a.progress > result_.best.progress || a.end == Attempt::End::goal;
    if (better) {
      result_.best = a;
      result_.jumps = jumps;
    }
    if (progress_ && (better || result_.attempts % 50 == 0))
      progress_("attempt " + std::to_string(result_.attempts) + ", " + std::to_string(jumps.size()) + " jumps: " +
                describe(a) + (better ? "" : " (best so far: " + describe(result_.best) + ")"));
    return a;
  }

  // The ticks to try the next jump at, latest first: ticks the squad could jump at, after the
  // last jump and shortly before the failure, `stride` apart.
  Jumps candidates(const Jumps& jumps, const Attempt& a) const {
    long long trouble = a.end_offset;
    if (a.end == Attempt::End::stopped) trouble -= 300;  // it stood still that long before
    const long long after = jumps.empty() ? 0 : jumps.back() + 2;
    const long long from = std::max(after, trouble - limits_.look_back);
    long long t = std::min<long long>(trouble, static_cast<long long>(a.chances.size()) - 1);
    Jumps out;
    for (; t >= from; --t) {
      if (!a.chances[static_cast<std::size_t>(t)]) continue;
      if (!out.empty() && out.back() - t < limits_.stride) continue;
      out.push_back(t);
    }
    return out;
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
      if (next.end != Attempt::End::goal && next.progress <= a.progress + 1) continue;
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
