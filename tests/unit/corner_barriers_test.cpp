#include "core/corner_barriers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "named_layouts.h"
#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"

namespace corvale {

// Barriers print as "{x,y Side}" in failure messages.
void PrintTo(const TCornerBarrier& b, std::ostream* out) {
  constexpr const char* kNames[] = {"Left", "Top", "Right", "Bottom"};
  *out << "{" << b.Pixel.X << "," << b.Pixel.Y << " " << kNames[static_cast<int>(b.Side)] << "}";
}

namespace {

using namespace layouts;
using enum TEdgeSide;

std::vector<TCornerBarrier> BarriersOf(const char* layout) {
  const std::vector<TMonitorRect> monitors = ParseLayout(layout);
  std::vector<TCornerBarrier> out(kMostCornerBarriersPerMonitor * monitors.size());
  out.resize(FindCornerBarriers(monitors, out));
  return out;
}

struct BarrierCase {
  const char* name;
  const char* layout;
  std::vector<TCornerBarrier> expected;  // in the order monitors, corners, sides
};

std::ostream& operator<<(std::ostream& out, const BarrierCase& c) { return out << c.name; }

const BarrierCase kCases[] = {
    {"one monitor: nowhere to go", "0,0,1920,1080", {}},
    // Pushed up at a top corner of A, the decision's sideways try lands one
    // row down on the neighbour, so each top and bottom corner at a seam
    // needs one; the sides between neighbours pass by themselves.
    {"a row of equal monitors",
     kLayout2,
     {{{0, 0}, Top}, {{1919, 0}, Top}, {{0, 1079}, Bottom}, {{1919, 1079}, Bottom},
      {{1920, 0}, Top}, {{1920, 1079}, Bottom}, {{-1, 0}, Top}, {{-1, 1079}, Bottom}}},
    // Pushed left at A's top-left corner, the upward try lands on E.
    {"two equal monitors, one above the other",
     "0,0,1920,1080 0,-1080,1920,0",
     {{{0, 0}, Left}, {{1919, 0}, Right}, {{0, -1}, Left}, {{1919, -1}, Right}}},
    // B's bottom-left corner finds nothing below A's last row; A's
    // bottom-right corner has B straight to its right, which passes.
    {"layout 1",
     kLayout1,
     {{{0, 0}, Top}, {{1919, 0}, Top}, {{1919, 0}, Right}, {{0, 1079}, Bottom},
      {{1919, 1079}, Bottom}, {{1920, 200}, Top}, {{1920, -1}, Left}, {{1920, -1}, Bottom},
      {{-1, 0}, Top}, {{-1, 1079}, Bottom}}},
    // B lies straight above A's top-right pixel, so only its right side.
    {"diagonal only",
     kDiagonal,
     {{{1919, 1024}, Right}, {{640, 1023}, Left}, {{1920, 124}, Top}, {{1920, 1023}, Bottom}}},
    // L and R one row shorter: from A's bottom-right corner the sideways
    // target one row up lies on R; from A's bottom-left no target does.
    {"short neighbours",
     kLayout2short,
     {{{0, 0}, Top}, {{1919, 0}, Top}, {{1919, 1079}, Right}, {{1919, 1079}, Bottom},
      {{1920, 0}, Top}, {{1920, 1078}, Bottom}, {{-1, 0}, Top}, {{-1, 1078}, Bottom}}},
    // The left monitor's top-right pixel (-1, 1241) lies in the fixed dead
    // strip, which starts no move: A's bottom-left corner gets barriers,
    // the pixel diagonally below it none.
    {"dead strip at a corner",
     "0,0,2560,1241 -1920,1241,0,2000",
     {{{0, 1240}, Left}, {{0, 1240}, Bottom}}},
};

class CornerBarrierTable : public testing::TestWithParam<BarrierCase> {};

TEST_P(CornerBarrierTable, PutsBarriersOnlyWhereAPushFindsATarget) {
  const BarrierCase& c = GetParam();
  EXPECT_EQ(BarriersOf(c.layout), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CornerBarrierTable, testing::ValuesIn(kCases), CaseName());

// The top pixel of a one-column monitor is its top-left and top-right
// corner at once: it takes the left-column case, whose upward try (one
// column right) lands on the wide monitor above, from every push.
//
//     +---------+
//     |    W    |
//    |+---------+
//    ||  one column from (0,0) down
TEST(FindCornerBarriers, OneColumnMonitorPixelsHaveThreeOutwardSides) {
  EXPECT_EQ(BarriersOf("0,0,1,100 1,-100,200,0"),
            (std::vector<TCornerBarrier>{{{0, 0}, Left}, {{0, 0}, Top}, {{0, 0}, Right},
                                         {{1, -1}, Left}, {{1, -1}, Bottom}}));
}

TEST(FindCornerBarriers, StopsAtTheRoomItIsGiven) {
  const std::vector<TMonitorRect> monitors = ParseLayout(kLayout1);
  std::vector<TCornerBarrier> out(3);
  EXPECT_EQ(FindCornerBarriers(monitors, out), 3u);
  EXPECT_EQ(FindCornerBarriers(monitors, std::span<TCornerBarrier>{}), 0u);
}

}  // namespace
}  // namespace corvale
