// The X11 backend's barrier lines: the corner barriers the core plans, as
// the XFixes lines the server is given. Layouts are in X root coordinates
// (no pixel has a negative coordinate there); a vertical line at x = X
// stands between columns X - 1 and X, a horizontal one at y = Y between
// rows Y - 1 and Y, and both ends are inclusive pixels.
#include "platform/x11/barrier_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"

namespace corvale::x11 {

void PrintTo(const TBarrierLine& l, std::ostream* out) {
  *out << "{" << l.X1 << "," << l.Y1 << " " << l.X2 << "," << l.Y2 << " passes " << l.Passes
       << "}";
}

namespace {

constexpr std::uint32_t kUp = kPassNegativeY, kDown = kPassPositiveY;
constexpr std::uint32_t kLeftward = kPassNegativeX, kRightward = kPassPositiveX;

std::vector<TBarrierLine> LinesOf(const char* layout) {
  const std::vector<TMonitorRect> monitors = ParseLayout(layout);
  std::vector<TCornerBarrier> corners(kMostCornerBarriersPerMonitor * monitors.size());
  corners.resize(FindCornerBarriers(monitors, corners));
  std::vector<TBarrierLine> lines(corners.size());
  lines.resize(BarrierLinesFor(corners, monitors, lines));
  return lines;
}

struct LayoutCase {
  const char* name;
  const char* layout;
  std::vector<TBarrierLine> expected;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

const LayoutCase kLayouts[] = {
    // Layout 1 as the X server places it (origin 1280,1080).
    //
    //                        +---------+
    //                        |    C    |
    //           +----+-------*---------+
    //           | D  |    A    |
    //           |    |         +-------+
    //           +----+---------+   B   |
    //                          +-------+
    {"layout1",
     "1280,1080,3200,2160 3200,1280,4480,2304 3200,0,5120,1080 0,1080,1280,2160",
     {
         // A's and D's top corners at their seam share one line, pushing up.
         {1279, 1080, 1280, 1080, kDown},
         // A's top-right: up and right, each widened off A onto a pixel
         // of no monitor, where no pointer stands.
         {3199, 1080, 3200, 1080, kDown},
         {3200, 1079, 3200, 1080, kLeftward},
         {1279, 2160, 1280, 2160, kUp},
         // A's bottom-right: beyond the next column lies B, so the line is
         // widened inwards, onto A's bottom row, where the desktop stops a
         // push down anyway.
         {3198, 2160, 3199, 2160, kUp},
         {3200, 1280, 3201, 1280, kDown},
         // C's bottom-left, on the same grid lines as A's top-right, the
         // other way.
         {3200, 1079, 3200, 1080, kRightward},
         {3199, 1080, 3200, 1080, kUp},
     }},
    // Two monitors that meet only at a corner still hold the pointer. Each
    // corner's two lines reach onto the pixel diagonally between them,
    // which lies on neither monitor; the other corner's lines lie on the
    // same grid lines, the other way.
    {"corner to corner", "0,0,100,100 100,100,200,200",
     {{100, 99, 100, 100, kLeftward}, {99, 100, 100, 100, kUp},
      {100, 99, 100, 100, kRightward}, {99, 100, 100, 100, kDown}}},
    // Apart, the server lets the pointer float between them: a barrier would
    // stop it in mid-air.
    {"a gap between monitors", "0,0,100,100 101,100,201,200", {}},
    {"one monitor", "0,0,1920,1080", {}},
};

class X11BarrierLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(X11BarrierLayouts, LinesAsTheServerTakesThem) {
  EXPECT_EQ(LinesOf(GetParam().layout), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11BarrierLayouts, ::testing::ValuesIn(kLayouts), CaseName{});

struct LineCase {
  const char* name;
  const char* layout;
  TCornerBarrier barrier;
  bool made;
  TBarrierLine expected;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

const LineCase kLines[] = {
    // The line of the root's top-left pixel cannot reach column -1 (XFixes
    // reads a negative end as no end), so it takes the inner neighbour.
    {"top-left pixel of the root", "0,0,100,100 100,0,200,100", {{0, 0}, TEdgeSide::Top}, true,
     {0, 0, 1, 0, kDown}},
    // Both neighbours start pushes the desktop lets through (B above, C
    // below the seam): no line, and the ticks serve that corner.
    //   +----+----+
    //   |    | B  |
    //   | A  *----+
    //   |    | C  |
    {"no safe neighbour", "0,0,10,10 10,0,20,4 10,5,20,10", {{9, 4}, TEdgeSide::Right}, false, {}},
    {"bottom side is the line below the pixel", "0,0,10,10", {{9, 9}, TEdgeSide::Bottom}, true,
     {9, 10, 10, 10, kUp}},
};

class X11BarrierLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(X11BarrierLine, Widened) {
  const LineCase& c = GetParam();
  TBarrierLine line;
  ASSERT_EQ(BarrierLineFor(c.barrier, ParseLayout(c.layout), line), c.made);
  if (c.made) {
    EXPECT_EQ(line, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, X11BarrierLine, ::testing::ValuesIn(kLines), CaseName{});

}  // namespace
}  // namespace corvale::x11
