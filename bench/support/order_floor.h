// The fewest bytes of the way through a frame's stretches of changed cells: from the
// cursor's place, through every stretch once, to the cursor's place at the end, given the
// bytes from the end of each to the start of each (a move and a colour change).
//
// Nodes: 0 is the cursor's place (as where the way starts and where it ends), 1 to n the
// stretches; cost[i * (n + 1) + j] is the bytes from node i to node j, kNoEdge where there
// is no such step.  Up to kEveryOrder stretches every order is tried and the least is
// exact.  Beyond, the floor is the least assignment of a next node to every node under the
// condition that every set of stretches that an assignment closes into a cycle of its own,
// and the stretches of each colour, are entered from outside at least once (taken in by
// Lagrangian relaxation): certain, though it may stay below the least.
#pragma once

#include <cstdint>
#include <vector>

namespace qcolor::bench {

inline constexpr int kEveryOrder = 16;

// `colour`: each stretch's colour, by any numbering (entry 0 for node 0 is not read).
int64_t OrderFloor(const std::vector<int64_t>& cost, int nodes, const std::vector<int>& colour);

// The two ways, whatever the number of stretches.
int64_t EveryOrderFloor(const std::vector<int64_t>& cost, int nodes);
int64_t RelaxedOrderFloor(const std::vector<int64_t>& cost, int nodes,
                          const std::vector<int>& colour);

}  // namespace qcolor::bench
