#include "support/least_assignment.h"

#include <algorithm>
#include <limits>

namespace qcolor::bench {

int64_t LeastAssignment(const std::vector<int64_t>& cost, int n, std::vector<int>* column_of) {
  // Rows and columns from 1, column 0 standing for the row being placed; u and v are the
  // potentials of rows and columns, way[j] the column before j on the shortest path.
  const int64_t infinity = std::numeric_limits<int64_t>::max() / 4;
  const auto size = static_cast<size_t>(n) + 1;
  std::vector<int64_t> u(size), v(size), least(size);
  std::vector<int> row_of(size), way(size);
  std::vector<char> used(size);
  for (int i = 1; i <= n; ++i) {
    row_of[0] = i;
    int j0 = 0;
    std::fill(least.begin(), least.end(), infinity);
    std::fill(used.begin(), used.end(), 0);
    do {
      used[static_cast<size_t>(j0)] = 1;
      const int i0 = row_of[static_cast<size_t>(j0)];
      int64_t delta = infinity;
      int j1 = 0;
      for (int j = 1; j <= n; ++j) {
        const auto uj = static_cast<size_t>(j);
        if (used[uj] != 0) continue;
        const int64_t c = cost[static_cast<size_t>(i0 - 1) * static_cast<size_t>(n) + uj - 1] -
                          u[static_cast<size_t>(i0)] - v[uj];
        if (c < least[uj]) {
          least[uj] = c;
          way[uj] = j0;
        }
        if (least[uj] < delta) {
          delta = least[uj];
          j1 = j;
        }
      }
      for (size_t j = 0; j < size; ++j) {
        if (used[j] != 0) {
          u[static_cast<size_t>(row_of[j])] += delta;
          v[j] -= delta;
        } else {
          least[j] -= delta;
        }
      }
      j0 = j1;
    } while (row_of[static_cast<size_t>(j0)] != 0);
    do {
      const int j1 = way[static_cast<size_t>(j0)];
      row_of[static_cast<size_t>(j0)] = row_of[static_cast<size_t>(j1)];
      j0 = j1;
    } while (j0 != 0);
  }
  int64_t total = 0;
  if (column_of != nullptr) column_of->assign(static_cast<size_t>(n), 0);
  for (size_t j = 1; j < size; ++j) {
    total += cost[static_cast<size_t>(row_of[j] - 1) * static_cast<size_t>(n) + j - 1];
    if (column_of != nullptr)
      (*column_of)[static_cast<size_t>(row_of[j] - 1)] = static_cast<int>(j - 1);
  }
  return total;
}

}  // namespace qcolor::bench
