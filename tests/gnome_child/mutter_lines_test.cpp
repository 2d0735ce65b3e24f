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

}  // namespace
}  // namespace corvale::gnome
