// The GNOME child's barrier lines: a corner barrier the core plans, as the
// line and directions Meta.Barrier is given. Directions are the bits let
// through (Meta.BarrierDirection: +X 1, +Y 2, -X 4, -Y 8).
#include "platform/gnome_child/mutter_lines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace corvale::gnome {

void PrintTo(const TMutterLine& l, std::ostream* out) {
  *out << "{" << l.X1 << "," << l.Y1 << " " << l.X2 << "," << l.Y2 << " lets " << l.Directions
       << "}";
}

namespace {

struct LineCase {
  TCornerBarrier barrier;
  TMutterLine expected;
};

// The corners of the diagonal layout of tests/support/layouts.txt, and one
// left of the primary monitor's origin:
//
//        +--------+                 A 1920x1080 at 0,1024
//        |   B    +---------+       B 1280x1024 at 640,0
//        |        |    C    |       C 1600x900 at 1920,124
//   +----+--------*---------+
//   |      A      |                 * A's top-right pixel meets C's
//   +-------------+                   bottom-left only diagonally
const LineCase kLines[] = {
    // A's top-right, pushing right: the border past the pixel, x = 1920,
    // over the pixel's whole row; everything but +X lets through.
    {{{1919, 1024}, TEdgeSide::Right}, {1920, 1024, 1920, 1025, 14}},
    // B's bottom-left, pushing left: the border before the pixel, x = 640;
    // rows 1023 to 1024, not 1022 to 1023, which would meet only y = 1023.0.
    {{{640, 1023}, TEdgeSide::Left}, {640, 1023, 640, 1024, 11}},
    // C's top-left, pushing up: the border above the pixel.
    {{{1920, 124}, TEdgeSide::Top}, {1920, 124, 1921, 124, 7}},
    // C's bottom-left, pushing down: the border below the pixel.
    {{{1920, 1023}, TEdgeSide::Bottom}, {1920, 1024, 1921, 1024, 13}},
    // Left of the origin the shell's coordinates are negative, and stay so.
    {{{-1280, -5}, TEdgeSide::Left}, {-1280, -5, -1280, -4, 11}},
    {{{-1, -1}, TEdgeSide::Bottom}, {-1, 0, 0, 0, 13}},
};

TEST(MutterLine, CoversTheCornerPixelOnTheBorderBeyondIt) {
  for (const LineCase& c : kLines) {
    EXPECT_EQ(MutterLine(c.barrier), c.expected)
        << "pixel " << c.barrier.Pixel.X << "," << c.barrier.Pixel.Y << " side "
        << static_cast<int>(c.barrier.Side);
  }
}

struct RunCase {
  TMonitorRect own;
  TFacingRun run;
  TMutterLine expected;
};

// Stretches of layout 1's A and B that `nearest` carries:
//
//   +----------+             A 1920x1080 at 0,0; B 1280x1024 at 1920,200
//   |    A     +-------+     A's right column above row 200 faces B, not
//   |          |   B   |     straight beyond; so does B's left column
//   +----------+       |     below row 1079
//              +-------+
const TMonitorRect kA{0, 0, 1920, 1080};
const TMonitorRect kB{1920, 200, 3200, 1224};
const RunCase kRuns[] = {
    // A's right rows 0 to 199: the border past the column, from the first
    // row's top border to the last row's bottom one.
    {kA, {0, TEdgeSide::Right, 0, 199}, {1920, 0, 1920, 200, 14}},
    // B's left rows 1080 to 1223: the border before the column.
    {kB, {1, TEdgeSide::Left, 1080, 1223}, {1920, 1080, 1920, 1224, 11}},
    // A's top-right pixel alone, pushed up: a run of one pixel is a
    // corner's line.
    {kA, {0, TEdgeSide::Top, 1919, 1919}, {1919, 0, 1920, 0, 7}},
    // B's bottom columns 1920 to 2000: the border below the row.
    {kB, {1, TEdgeSide::Bottom, 1920, 2000}, {1920, 1224, 2001, 1224, 13}},
};

TEST(MutterLine, RunsAlongTheWholeStretchOnTheBorderBeyondIt) {
  for (const RunCase& c : kRuns) {
    EXPECT_EQ(MutterLine(c.own, c.run), c.expected)
        << "side " << static_cast<int>(c.run.Side) << " " << c.run.First << " to " << c.run.Last;
  }
}

TEST(LiesWithin, OnlyOnTheSameLineHoldingTheSamePushes) {
  const TMutterLine run{1920, 0, 1920, 200, 14};
  struct {
    TMutterLine inner;
    bool within;
    const char* what;
  } const cases[] = {
      {{1920, 0, 1920, 1, 14}, true, "its first pixel"},
      {{1920, 199, 1920, 200, 14}, true, "its last pixel"},
      {run, true, "itself"},
      {{1920, 200, 1920, 201, 14}, false, "the pixel past its end, which touches it"},
      {{1920, 0, 1920, 1, 11}, false, "the same pixel, holding the other way"},
      {{1919, 0, 1920, 0, 14}, false, "across it, at its end"},
      {{1921, 0, 1921, 1, 14}, false, "a column over"},
  };
  for (const auto& c : cases) EXPECT_EQ(LiesWithin(c.inner, run), c.within) << c.what;
  // Lines along a row compare along the row.
  EXPECT_TRUE(LiesWithin({10, 5, 11, 5, 7}, {0, 5, 20, 5, 7}));
  EXPECT_FALSE(LiesWithin({10, 6, 11, 6, 7}, {0, 5, 20, 5, 7}));
}

}  // namespace
}  // namespace corvale::gnome
