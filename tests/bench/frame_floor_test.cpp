// The floor the byte benchmark holds the renderer against must never be above what a
// writer can do: its parts are checked against trying every assignment and every order,
// and the whole against the renderer's own bytes over random frames.
#include "support/frame_floor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "platform/terminal/screen_renderer.h"
#include "support/frame_bound.h"
#include "support/least_assignment.h"
#include "support/order_floor.h"

namespace qcolor::bench {
namespace {

// n by n costs from 0 to `most`, some pairs without a step; none from a node to itself.
std::vector<int64_t> RandomCosts(std::mt19937& rng, int n, int most, bool diagonal) {
  std::uniform_int_distribution<int> pick(0, most);
  std::vector<int64_t> cost(static_cast<size_t>(n * n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      cost[static_cast<size_t>(i * n + j)] =
          (i == j && !diagonal) || pick(rng) == 0 ? kNoEdge : pick(rng);
  return cost;
}

int64_t At(const std::vector<int64_t>& cost, int n, int i, int j) {
  return cost[static_cast<size_t>(i * n + j)];
}

TEST(LeastAssignmentTest, FindsTheLeastOfEveryAssignment) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    const int n = 2 + round % 6;
    const std::vector<int64_t> cost = RandomCosts(rng, n, 30, true);
    std::vector<int> columns(static_cast<size_t>(n));
    std::iota(columns.begin(), columns.end(), 0);
    int64_t least = kNoEdge * n;
    do {
      int64_t sum = 0;
      for (int i = 0; i < n; ++i) sum += At(cost, n, i, columns[static_cast<size_t>(i)]);
      least = std::min(least, sum);
    } while (std::next_permutation(columns.begin(), columns.end()));
    std::vector<int> taken;
    EXPECT_EQ(LeastAssignment(cost, n, &taken), least) << "round " << round;
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) sum += At(cost, n, i, taken[static_cast<size_t>(i)]);
    EXPECT_EQ(sum, least) << "round " << round;
  }
}

// The least way from node 0 through every other node and back, over every order.
int64_t LeastWay(const std::vector<int64_t>& cost, int nodes) {
  std::vector<int> order(static_cast<size_t>(nodes - 1));
  std::iota(order.begin(), order.end(), 1);
  int64_t least = kNoEdge;
  do {
    int64_t sum = 0;
    int at = 0;
    for (const int next : order) {
      sum += At(cost, nodes, at, next);
      at = next;
    }
    least = std::min(least, sum + At(cost, nodes, at, 0));
  } while (std::next_permutation(order.begin(), order.end()));
  return least;
}

// Costs shaped like a frame's: a step between colours costs a colour change on top.
std::vector<int64_t> FrameLikeCosts(std::mt19937& rng, int nodes, std::vector<int>& colour) {
  std::uniform_int_distribution<int> colours(0, 2), move(1, 8);
  colour.assign(static_cast<size_t>(nodes), -1);
  for (int i = 1; i < nodes; ++i) colour[static_cast<size_t>(i)] = colours(rng);
  std::vector<int64_t> cost(static_cast<size_t>(nodes * nodes), kNoEdge);
  for (int i = 0; i < nodes; ++i)
    for (int j = 0; j < nodes; ++j)
      if (i != j)
        cost[static_cast<size_t>(i * nodes + j)] =
            move(rng) +
            (i != 0 && j != 0 && colour[static_cast<size_t>(i)] != colour[static_cast<size_t>(j)]
                 ? 12
                 : 0);
  return cost;
}

TEST(OrderFloorTest, IsTheLeastOfEveryOrderForAFewStretches) {
  std::mt19937 rng(5);
  for (int round = 0; round < 10; ++round) {
    std::vector<int> colour;
    const int nodes = 3 + round % 5;
    const std::vector<int64_t> cost = FrameLikeCosts(rng, nodes, colour);
    EXPECT_EQ(OrderFloor(cost, nodes, colour), LeastWay(cost, nodes)) << "round " << round;
  }
}

TEST(OrderFloorTest, TheRelaxedFloorLiesBetweenTheAssignmentAndTheLeastOrder) {
  std::mt19937 rng(9);
  for (int round = 0; round < 10; ++round) {
    std::vector<int> colour;
    const int nodes = 12;
    const std::vector<int64_t> cost = FrameLikeCosts(rng, nodes, colour);
    const int64_t relaxed = RelaxedOrderFloor(cost, nodes, colour);
    EXPECT_LE(relaxed, EveryOrderFloor(cost, nodes)) << "round " << round;
    EXPECT_GE(relaxed, LeastAssignment(cost, nodes)) << "round " << round;
  }
}

constexpr int kColumns = 80, kRows = 25;

std::vector<Cell> Blank() {
  return std::vector<Cell>(kColumns * kRows, Cell{' ', 0x07});
}

void Put(std::vector<Cell>& cells, int row, int col, std::string_view text, uint8_t attr) {
  for (const char c : text)
    cells[static_cast<size_t>((row - 1) * kColumns + col++ - 1)] =
        Cell{static_cast<uint8_t>(c), attr};
}

TEST(FrameFloorTest, SmallFramesCostWhatTheirCheapestWritingDoes) {
  const GlyphMap glyphs(true, "");
  struct Case {
    const char* what;
    std::function<void(std::vector<Cell>&)> change;
    size_t floor;
  };
  const Case cases[] = {
      // At the least a repeat of the character the terminal printed last: ESC [ 3 0 b.
      {"thirty blanks in another colour", [](auto& c) { Put(c, 3, 1, std::string(30, ' '), 0x17); },
       5},
      // Two unchanged blanks between are written over rather than moved across.
      {"two words with a gap", [](auto& c) { Put(c, 3, 5, "ab  cd", 0x07); }, 4 + 2},
      // Where the cursor was hidden it may stand anywhere: the first stretch's colour may
      // be the terminal's, and the second takes a change of background (ESC [ 4 8 ; 5 ; 1 9
      // m) and a line feed with a backspace.
      {"two colours on two rows",
       [](auto& c) {
         Put(c, 1, 10, "x", 0x07);
         Put(c, 2, 10, "y", 0x17);
       },
       2 + 10 + 2},
      // U+2592 is three bytes, and not repeated.
      {"shade", [](auto& c) { Put(c, 5, 1, "\xB1\xB1\xB1", 0x07); }, 9},
  };
  for (const Case& c : cases) {
    std::vector<Cell> next = Blank();
    c.change(next);
    EXPECT_EQ(FrameFloor(Blank(), next, kColumns, kRows, glyphs, ColorDepth::Palette256, {}, {}),
              c.floor)
        << c.what;
  }
}

TEST(FrameFloorTest, TheRendererNeverWritesFewerBytes) {
  for (const bool rep : {false, true}) {
    RenderCaps caps;
    caps.rep = rep;
    ScreenRenderer renderer(caps, kColumns, kRows);
    FrameBound bound(caps.depth, kColumns, kRows);
    Screen screen(kColumns, kRows);
    std::mt19937 rng(rep ? 3 : 4);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const uint8_t chars[] = {' ', 'a', 'b', 0xB1, 0xC4, 0xCD, 0x10};
    const uint8_t attrs[] = {0x07, 0x1F, 0x17, 0x70, 0x4E, 0x1E};
    for (int round = 0; round < 200; ++round) {
      for (int k = pick(1, 8); k > 0; --k)
        screen.FillChar(pick(1, kRows), pick(1, kColumns), pick(1, 40),
                        chars[pick(0, std::size(chars) - 1)], attrs[pick(0, std::size(attrs) - 1)]);
      if (pick(0, 2) == 0) {
        screen.HideCursor();
      } else {
        screen.SetCursorShape(kNormalCursor);
        screen.GotoXY(pick(1, kColumns), pick(1, kRows));
      }
      std::string out;
      renderer.SetFrame(screen, PointerOverlay{});
      renderer.Flush(out);
      const FrameBoundCost cost = bound.Next(screen);
      if (round > 0) {
        EXPECT_LE(cost.floor_bytes, out.size()) << "round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace qcolor::bench
