// The least-cost assignment of rows to columns of a square cost matrix (the Hungarian
// method, O(n^3)): each row gets one column and each column one row.  Left unconnected,
// a row and a column take kNoEdge, a cost no assignment that can avoid it pays.
#pragma once

#include <cstdint>
#include <vector>

namespace qcolor::bench {

inline constexpr int64_t kNoEdge = int64_t{1} << 40;

// `cost` holds n * n entries, row by row; the sum of the least assignment, and in
// `column_of` (when given) the column each row takes.
int64_t LeastAssignment(const std::vector<int64_t>& cost, int n,
                        std::vector<int>* column_of = nullptr);

}  // namespace qcolor::bench
