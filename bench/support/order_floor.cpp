#include "support/order_floor.h"

#include <algorithm>
#include <cmath>

#include "support/least_assignment.h"

namespace qcolor::bench {

// Every order of the stretches (a few): the least bytes from node 0 through all to node 0.
int64_t EveryOrderFloor(const std::vector<int64_t>& cost, int nodes) {
  const auto n = static_cast<size_t>(nodes - 1);
  const auto side = static_cast<size_t>(nodes);
  auto step = [&](size_t from, size_t to) { return cost[from * side + to]; };
  // best[done * n + last]: the least bytes from node 0 through the stretches of `done`
  // (bit k for stretch k + 1), ending at `last`.
  std::vector<int64_t> best((size_t{1} << n) * n, kNoEdge);
  for (size_t j = 0; j < n; ++j) best[(size_t{1} << j) * n + j] = step(0, j + 1);
  for (size_t done = 1; done < (size_t{1} << n); ++done) {
    for (size_t last = 0; last < n; ++last) {
      const int64_t so_far = best[done * n + last];
      if (so_far >= kNoEdge) continue;
      for (size_t next = 0; next < n; ++next) {
        if ((done & (size_t{1} << next)) != 0) continue;
        int64_t& to = best[(done | (size_t{1} << next)) * n + next];
        to = std::min(to, so_far + step(last + 1, next + 1));
      }
    }
  }
  int64_t least = kNoEdge;
  const size_t all = (size_t{1} << n) - 1;
  for (size_t last = 0; last < n; ++last)
    least = std::min(least, best[all * n + last] + step(last + 1, 0));
  return least;
}

namespace {

// A set of stretches that must be entered from outside at least once, and its multiplier
// (in thousandths of a byte).
struct EnteredSet {
  std::vector<char> member;  // by node
  int64_t multiplier = 0;
};

// The cycles of the assignment `next` that leave node 0 out.
std::vector<std::vector<char>> ClosedCycles(const std::vector<int>& next) {
  const size_t nodes = next.size();
  std::vector<char> seen(nodes, 0);
  std::vector<std::vector<char>> cycles;
  for (size_t start = 0; start < nodes; ++start) {
    if (seen[start] != 0) continue;
    std::vector<char> member(nodes, 0);
    bool has_zero = false;
    for (size_t at = start; seen[at] == 0; at = static_cast<size_t>(next[at])) {
      seen[at] = 1;
      member[at] = 1;
      has_zero = has_zero || at == 0;
    }
    if (!has_zero) cycles.push_back(std::move(member));
  }
  return cycles;
}

// A way through every node (the nearest next each time), for the size of the steps.
int64_t NearestWay(const std::vector<int64_t>& cost, int nodes) {
  const auto side = static_cast<size_t>(nodes);
  std::vector<char> done(side, 0);
  size_t at = 0;
  int64_t total = 0;
  for (int k = 1; k < nodes; ++k) {
    done[at] = 1;
    size_t best = 0;
    for (size_t j = 1; j < side; ++j)
      if (done[j] == 0 && (best == 0 || cost[at * side + j] < cost[at * side + best])) best = j;
    total += cost[at * side + best];
    at = best;
  }
  return total + cost[at * side];
}

constexpr int64_t kScale = 1000;  // costs in thousandths of a byte under relaxation
constexpr int kRounds = 300;

}  // namespace

int64_t RelaxedOrderFloor(const std::vector<int64_t>& cost, int nodes,
                          const std::vector<int>& colour) {
  const auto side = static_cast<size_t>(nodes);
  std::vector<EnteredSet> sets;
  for (size_t i = 1; i < side; ++i) {
    const auto found = std::find_if(sets.begin(), sets.end(), [&](const EnteredSet& s) {
      const size_t first =
          static_cast<size_t>(std::find(s.member.begin(), s.member.end(), 1) - s.member.begin());
      return colour[first] == colour[i];
    });
    if (found != sets.end()) {
      found->member[i] = 1;
    } else {
      sets.push_back({std::vector<char>(side, 0), 0});
      sets.back().member[i] = 1;
    }
  }
  const int64_t way = NearestWay(cost, nodes) * kScale;
  int64_t best = 0;
  double pace = 2.0;
  int since_better = 0;
  std::vector<int64_t> relaxed(cost.size());
  std::vector<int> next;
  for (int round = 0; round < kRounds; ++round) {
    int64_t given = 0;
    for (size_t k = 0; k < cost.size(); ++k)
      relaxed[k] = cost[k] >= kNoEdge ? kNoEdge : cost[k] * kScale;
    for (const EnteredSet& s : sets) {
      given += s.multiplier;
      if (s.multiplier == 0) continue;
      for (size_t i = 0; i < side; ++i) {
        if (s.member[i] != 0) continue;
        for (size_t j = 1; j < side; ++j)
          if (s.member[j] != 0 && relaxed[i * side + j] < kNoEdge)
            relaxed[i * side + j] -= s.multiplier;
      }
    }
    const int64_t bound = LeastAssignment(relaxed, nodes, &next) + given;
    if (bound > best) {
      best = bound;
      since_better = 0;
    } else if (++since_better == 20) {
      pace /= 2;
      since_better = 0;
    }
    for (std::vector<char>& cycle : ClosedCycles(next))
      if (std::none_of(sets.begin(), sets.end(),
                       [&](const EnteredSet& s) { return s.member == cycle; }))
        sets.push_back({std::move(cycle), 0});
    // Each condition's shortfall: 1 less the times its set is entered.
    std::vector<int64_t> shortfall(sets.size());
    int64_t squares = 0;
    for (size_t k = 0; k < sets.size(); ++k) {
      int64_t entered = 0;
      for (size_t i = 0; i < side; ++i)
        if (sets[k].member[i] == 0 && sets[k].member[static_cast<size_t>(next[i])] != 0) ++entered;
      shortfall[k] = 1 - entered;
      squares += shortfall[k] * shortfall[k];
    }
    if (squares == 0 || way <= best) break;
    const double step = pace * static_cast<double>(way - best) / static_cast<double>(squares);
    for (size_t k = 0; k < sets.size(); ++k)
      sets[k].multiplier = std::max<int64_t>(
          0, sets[k].multiplier + std::llround(step * static_cast<double>(shortfall[k])));
  }
  return (best + kScale - 1) / kScale;
}

int64_t OrderFloor(const std::vector<int64_t>& cost, int nodes, const std::vector<int>& colour) {
  if (nodes - 1 <= kEveryOrder) return EveryOrderFloor(cost, nodes);
  return RelaxedOrderFloor(cost, nodes, colour);
}

}  // namespace qcolor::bench
