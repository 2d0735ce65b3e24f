// The X11 backend's barrier lines: the corner barriers the core plans, as
// the XFixes lines the server is given. Layouts are in X root coordinates
// (no pixel has a negative coordinate there); a vertical line at x = X
// stands between columns X - 1 and X, a horizontal one at y = Y between
// rows Y - 1 and Y, and both ends are inclusive pixels.
#include "platform/x11/barrier_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"
#include "tests/support/random_layouts.h"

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

// With `nearest`: the corners' lines and the facing runs' together.
std::vector<TBarrierLine> NearestLinesOf(const char* layout) {
  const std::vector<TMonitorRect> monitors = ParseLayout(layout);
  std::vector<TCornerBarrier> corners(kMostCornerBarriersPerMonitor * monitors.size());
  corners.resize(FindCornerBarriers(monitors, corners));
  std::vector<TFacingRun> runs(MostFacingRuns(monitors.size()));
  runs.resize(FindFacingRuns(monitors, runs));
  std::vector<TBarrierLine> lines(corners.size() + runs.size());
  lines.resize(BarrierLinesFor(corners, runs, monitors, lines));
  return lines;
}

const LayoutCase kNearestLayouts[] = {
    // Layout 1 as the X server places it, with the runs `nearest` carries
    // (= and ! below): A's right side above B, B's left side below A.
    //
    //                        +---------+
    //                        |    C    |
    //           +----+-------*---------+
    //           | D  |    A    =
    //           |    |         +-------+
    //           +----+---------+   B   |
    //                          !-------+
    {"layout1",
     "1280,1080,3200,2160 3200,1280,4480,2304 3200,0,5120,1080 0,1080,1280,2160",
     {
         {1279, 1080, 1280, 1080, kDown},
         {3199, 1080, 3200, 1080, kDown},
         // A's right side, rows 1080 to 1279, and its top-right corner's
         // line as one: it ends on the row above B, so a straight push onto
         // B's first row still goes through.
         {3200, 1079, 3200, 1279, kLeftward},
         {1279, 2160, 1280, 2160, kUp},
         {3198, 2160, 3199, 2160, kUp},
         {3200, 1280, 3201, 1280, kDown},
         {3200, 1079, 3200, 1080, kRightward},
         {3199, 1080, 3200, 1080, kUp},
         // B's bottom-left pushed down lands on A's left... on A's last
         // row: a run of one pixel, widened off B onto no monitor.
         {3199, 2304, 3200, 2304, kUp},
         // B's left side below A, rows 2160 to 2303.
         {3200, 2160, 3200, 2303, kRightward},
     }},
    // A's right row 4 faces B and C but has neither straight beyond: a run
    // of one pixel whose neighbours both start pushes the desktop lets
    // through. No line at x 10 there: that pixel is left to the ticks.
    //   +----+----+
    //   |    | B  |
    //   | A  !----+
    //   |    | C  |
    {"a one-pixel run with no safe neighbour", "0,0,10,10 10,0,20,4 10,5,20,10",
     {{9, 0, 10, 0, kDown}, {9, 10, 10, 10, kUp}, {10, 4, 11, 4, kUp}, {10, 5, 11, 5, kDown}}},
    // B one row shorter than A: A's last row is a run of one pixel, widened
    // down onto no monitor, never up onto the row beside B.
    {"a one-pixel run at a corner", "0,0,100,100 100,0,200,99",
     {{99, 0, 100, 0, kDown},
      {100, 99, 100, 100, kLeftward},
      {99, 100, 100, 100, kUp},
      {100, 99, 101, 99, kUp}}},
    // Across a gap nothing faces anything, and the server lets the pointer
    // float: no line at all.
    {"a gap between monitors", "0,0,100,100 101,50,201,150", {}},
};

class X11NearestLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(X11NearestLayouts, CornerAndRunLinesAsTheServerTakesThem) {
  EXPECT_EQ(NearestLinesOf(GetParam().layout), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11NearestLayouts, ::testing::ValuesIn(kNearestLayouts),
                         CaseName{});

bool OnAMonitor(const std::vector<TMonitorRect>& monitors, TScreenPoint p) {
  for (const TMonitorRect& m : monitors) {
    if (Contains(m, p)) return true;
  }
  return false;
}

// The straight push a line stops at coordinate along (a row of a vertical
// line, a column of a horizontal one): from start to beyond.
void StoppedPush(const TBarrierLine& l, std::int32_t along, TScreenPoint& start,
                 TScreenPoint& beyond) {
  if (l.X1 == l.X2) {
    const bool rightward = l.Passes == kLeftward;  // stops pushes to the right
    start = {rightward ? l.X1 - 1 : l.X1, along};
    beyond = {rightward ? l.X1 : l.X1 - 1, along};
  } else {
    const bool downward = l.Passes == kUp;  // stops pushes down
    start = {along, downward ? l.Y1 - 1 : l.Y1};
    beyond = {along, downward ? l.Y1 : l.Y1 - 1};
  }
}

// Small random layouts of 1 to 12 pixel monitors, each touching an earlier
// one, placed in root coordinates: no line may stop a straight push the
// desktop lets through, and every run of two or more pixels lies under one
// line that stops the push out of each of its pixels.
TEST(X11NearestRandomLayouts, LinesStopOnlyPushesTheDesktopStopsAndCoverEveryRun) {
  std::mt19937 random(33);
  const auto between = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  for (int layout = 0; layout < 3000; ++layout) {
    std::vector<TMonitorRect> monitors{{40, 40, 40 + between(1, 12), 40 + between(1, 12)}};
    GrowLayout(monitors, between(1, 5), between, [&] { return between(1, 12); },
               [](const TMonitorRect& r) { return r.Left >= 0 && r.Top >= 0; });
    std::vector<TCornerBarrier> corners(kMostCornerBarriersPerMonitor * monitors.size());
    corners.resize(FindCornerBarriers(monitors, corners));
    std::vector<TFacingRun> runs(MostFacingRuns(monitors.size()));
    runs.resize(FindFacingRuns(monitors, runs));
    std::vector<TBarrierLine> lines(corners.size() + runs.size());
    lines.resize(BarrierLinesFor(corners, runs, monitors, lines));

    for (const TBarrierLine& l : lines) {
      const bool vertical = l.X1 == l.X2;
      for (std::int32_t along = vertical ? l.Y1 : l.X1; along <= (vertical ? l.Y2 : l.X2); ++along) {
        TScreenPoint start, beyond;
        StoppedPush(l, along, start, beyond);
        ASSERT_FALSE(OnAMonitor(monitors, start) && OnAMonitor(monitors, beyond))
            << "layout " << layout << ": the line stops a push from " << start.X << ","
            << start.Y;
      }
    }
    for (const TFacingRun& run : runs) {
      if (run.First == run.Last) continue;
      const TMonitorRect& own = monitors[run.Monitor];
      const TDirection out = Outward(run.Side);
      const TScreenPoint first = RunPixel(own, run.Side, run.First);
      const TScreenPoint last = RunPixel(own, run.Side, run.Last);
      const bool covered = std::any_of(lines.begin(), lines.end(), [&](const TBarrierLine& l) {
        TScreenPoint start, beyond, start2, beyond2;
        const bool vertical = l.X1 == l.X2;
        if (vertical != (out.X != 0)) return false;
        StoppedPush(l, vertical ? first.Y : first.X, start, beyond);
        StoppedPush(l, vertical ? last.Y : last.X, start2, beyond2);
        const TScreenPoint out1{first.X + out.X, first.Y + out.Y};
        return start == first && beyond == out1 && start2 == last &&
               (vertical ? l.Y1 <= run.First && run.Last <= l.Y2
                         : l.X1 <= run.First && run.Last <= l.X2);
      });
      ASSERT_TRUE(covered) << "layout " << layout << ": a run of monitor " << run.Monitor
                           << " from " << run.First << " to " << run.Last << " has no line";
    }
  }
}

}  // namespace
}  // namespace corvale::x11
