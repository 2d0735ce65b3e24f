// The X11 backend's barrier lines: the corner barriers the core plans, and
// the runs the words nearest and scale add, as the XFixes lines the server
// is given. Layouts are in X root coordinates
// (no pixel has a negative coordinate there); a vertical line at x = X
// stands between columns X - 1 and X, a horizontal one at y = Y between
// rows Y - 1 and Y, and both ends are inclusive pixels.
#include "platform/x11/barrier_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <tuple>
#include <vector>

#include "core/jump_cases.h"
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

// With `scale`: the corners' lines and the seam runs' together (and the
// facing runs' too, with `nearest`).
std::vector<TBarrierLine> ScaleLinesOf(const std::vector<TMonitorRect>& monitors, bool nearest,
                                       bool corners = false) {
  std::vector<TCornerBarrier> cornerBarriers(kMostCornerBarriersPerMonitor * monitors.size());
  cornerBarriers.resize(FindCornerBarriers(monitors, cornerBarriers));
  std::vector<TFacingRun> runs(nearest ? MostFacingRuns(monitors.size()) : 0);
  runs.resize(nearest ? FindFacingRuns(monitors, runs) : 0);
  std::vector<TSeamRun> seams(MostSeamRuns(monitors.size()));
  seams.resize(FindSeamRuns(monitors, seams));
  std::vector<TBarrierLine> lines(cornerBarriers.size() + runs.size() +
                                  MostSeamLines(monitors.size()));
  lines.resize(BarrierLinesFor(cornerBarriers, runs, seams, corners, monitors, lines));
  return lines;
}

struct ScaleCase {
  const char* name;
  const char* layout;
  bool nearest;
  std::vector<TBarrierLine> expected;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

constexpr std::uint32_t kNothing = 0;

const ScaleCase kScaleLayouts[] = {
    // A 4K monitor beside a 1080p one, tops aligned: one line at x 3840
    // over A's whole right side, stopping both ways, B's rows and A's
    // rows below B alike.
    //   +--------+----+
    //   |        # B  |
    //   |   A    #----+
    //   |        #
    //   +--------+
    {"4K beside 1080p, tops aligned", "0,0,3840,2160 3840,0,5760,1080", false,
     {{3839, 0, 3840, 0, kDown}, {3840, 1080, 3841, 1080, kUp}, {3840, 0, 3840, 2159, kNothing}}},
    {"4K beside 1080p, centred", "0,0,3840,2160 3840,540,5760,1620", false,
     {{3840, 540, 3841, 540, kDown}, {3840, 1620, 3841, 1620, kUp}, {3840, 0, 3840, 2159, kNothing}}},
    // With nearest as well, A's rows below B are a facing run too; its line
    // lets the way back in through, and the seam's takes it in. Nearest
    // also gives A's bottom-right corner a line at y 2160.
    {"4K beside 1080p, with nearest", "0,0,3840,2160 3840,0,5760,1080", true,
     {{3839, 0, 3840, 0, kDown},
      {3840, 1080, 3841, 1080, kUp},
      {3839, 2160, 3840, 2160, kUp},
      {3840, 0, 3840, 2159, kNothing}}},
    // One tall monitor beside two stacked with a gap between them: one run,
    // one line over the tall one's side, the gap's rows included.
    //   +----+----+
    //   |    # B  |
    //   | A  #----+
    //   |    #----+
    //   |    # C  |
    //   |    #----+
    //   +----+
    {"a tall one beside two stacked, a gap between", "0,0,100,200 100,0,200,50 100,60,200,100",
     false,
     {{99, 0, 100, 0, kDown},
      {100, 50, 101, 50, kUp},
      {100, 60, 101, 60, kDown},
      {100, 100, 101, 100, kUp},
      {100, 0, 100, 199, kNothing}}},
    // A laptop below a wide monitor: the seam is the horizontal line y 2160.
    {"a laptop below a wide monitor", "0,0,3840,2160 960,2160,2880,3240", false,
     {{960, 2160, 960, 2161, kRightward}, {2880, 2160, 2880, 2161, kLeftward},
      {0, 2160, 3839, 2160, kNothing}}},
    // B one pixel high: its line is A's, and nothing is left at zero length.
    {"a run of one pixel against a hundred", "0,0,100,100 100,0,200,1", false,
     {{99, 0, 100, 0, kDown}, {100, 1, 101, 1, kUp}, {100, 0, 100, 99, kNothing}}},
    // Layout 1 as the X server places it: A's right side and B's left side
    // are one run (rows 1080-2159 against 1280-2303); the line of C's
    // bottom-left corner on the same grid line joins it, stopping both ways.
    {"layout1", "1280,1080,3200,2160 3200,1280,4480,2304 3200,0,5120,1080 0,1080,1280,2160", false,
     {{1279, 1080, 1280, 1080, kDown},
      {3199, 1080, 3200, 1080, kDown},
      {3200, 1079, 3200, 2303, kNothing},
      {1279, 2160, 1280, 2160, kUp},
      {3198, 2160, 3199, 2160, kUp},
      {3200, 1280, 3201, 1280, kDown},
      {3199, 1080, 3200, 1080, kUp}}},
};

class X11ScaleLayouts : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(X11ScaleLayouts, CornerAndSeamLinesAsTheServerTakesThem) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(ScaleLinesOf(ParseLayout(c.layout), c.nearest), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11ScaleLayouts, ::testing::ValuesIn(kScaleLayouts), CaseName{});

// Equal monitors side by side, or stacked: their runs do not scale, and
// the lines are the corners' alone.
// With corners, only pushes from the corner bands are carried: each
// member's bands get a line that stops only the way out of it, and the
// desktop's own crossing stands in the middle of the seam.
TEST(X11ScaleLayouts, WithCornersOnlyTheCornerBandsAreStopped) {
  EXPECT_EQ(ScaleLinesOf(ParseLayout("0,0,3840,2160 3840,0,5760,1080"), false, true),
            (std::vector<TBarrierLine>{{3839, 0, 3840, 0, kDown},
                                       {3840, 1080, 3841, 1080, kUp},
                                       {3840, 0, 3840, 1, kLeftward},
                                       {3840, 2158, 3840, 2159, kLeftward},
                                       {3840, 0, 3840, 1, kRightward},
                                       {3840, 1079, 3840, 1080, kRightward}}));
}

TEST(X11ScaleLayouts, EqualSpansAddNoLine) {
  for (const char* layout : {"0,0,1920,1080 1920,0,3840,1080", "0,0,1920,1080 0,1080,1920,2160",
                             "0,0,1920,1080 1920,0,3840,1080 3840,0,5760,1080"}) {
    EXPECT_EQ(ScaleLinesOf(ParseLayout(layout), false), LinesOf(layout)) << layout;
  }
}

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

// Small random layouts, with `scale`, with or without `nearest` and
// `corners`: a line stops a crossing the desktop lets through only where
// that crossing is on a seam run that maps and a push there is carried (a
// judged push carries the pointer instead), and without corners every
// pixel beside such a run, on both sides, is under a line that stops its
// way across.
TEST(X11ScaleRandomLayouts, LinesStopOnlyMappedCrossingsAndEveryOneOfThem) {
  std::mt19937 random(34);
  const auto between = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  for (int layout = 0; layout < 3000; ++layout) {
    std::vector<TMonitorRect> monitors{{40, 40, 40 + between(1, 12), 40 + between(1, 12)}};
    GrowLayout(monitors, between(1, 5), between, [&] { return between(1, 12); },
               [](const TMonitorRect& r) { return r.Left >= 0 && r.Top >= 0; });
    const bool corners = layout % 4 >= 2;
    const std::vector<TBarrierLine> lines = ScaleLinesOf(monitors, layout % 2 == 1, corners);
    std::vector<TSeamRun> seams(MostSeamRuns(monitors.size()));
    seams.resize(FindSeamRuns(monitors, seams));
    std::erase_if(seams, [](const TSeamRun& s) { return !Scales(s); });

    // Whether the step from a to b crosses one of the mapped runs, from a
    // member on one side to a member on the other.
    const auto mapped = [&](TScreenPoint a, TScreenPoint b) {
      return std::any_of(seams.begin(), seams.end(), [&](const TSeamRun& s) {
        const bool vertical = a.Y == b.Y;
        if (s.Vertical != vertical || (vertical ? std::max(a.X, b.X) : std::max(a.Y, b.Y)) != s.Line) {
          return false;
        }
        const TScreenPoint before = vertical ? (a.X < b.X ? a : b) : (a.Y < b.Y ? a : b);
        const TScreenPoint after = before == a ? b : a;
        // With corners, only a push from a member's corner bands is carried.
        bool onBefore = false, onAfter = false, carried = !corners;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
          const bool b = ((s.Before >> i) & 1) && Contains(monitors[i], before);
          const bool f = ((s.After >> i) & 1) && Contains(monitors[i], after);
          onBefore = onBefore || b;
          onAfter = onAfter || f;
          if ((b && a == before) || (f && a == after)) carried = carried || InCornerBands(a, monitors[i]);
        }
        return onBefore && onAfter && carried;
      });
    };
    for (const TBarrierLine& l : lines) {
      const bool vertical = l.X1 == l.X2;
      for (std::int32_t along = vertical ? l.Y1 : l.X1; along <= (vertical ? l.Y2 : l.X2); ++along) {
        const TScreenPoint lo = vertical ? TScreenPoint{l.X1 - 1, along} : TScreenPoint{along, l.Y1 - 1};
        const TScreenPoint hi = vertical ? TScreenPoint{l.X1, along} : TScreenPoint{along, l.Y1};
        const std::uint32_t forward = vertical ? kRightward : kDown;
        const std::uint32_t backward = vertical ? kLeftward : kUp;
        for (const auto& [from, to, way] : {std::tuple{lo, hi, forward}, std::tuple{hi, lo, backward}}) {
          if ((l.Passes & way) != 0) continue;
          ASSERT_FALSE(OnAMonitor(monitors, from) && OnAMonitor(monitors, to) && !mapped(from, to))
              << "layout " << layout << ": a line stops the crossing from " << from.X << ","
              << from.Y << " to " << to.X << "," << to.Y;
        }
      }
    }
    // With corners a band of one pixel between two crossings the desktop
    // lets through is left to the ticks, so coverage is asked without.
    for (const TSeamRun& s : seams) {
      if (corners) break;
      for (std::size_t i = 0; i < monitors.size(); ++i) {
        if ((((s.Before | s.After) >> i) & 1) == 0) continue;
        const TMonitorRect& m = monitors[i];
        const bool before = ((s.Before >> i) & 1) != 0;
        const std::uint32_t out = s.Vertical ? (before ? kRightward : kLeftward) : (before ? kDown : kUp);
        for (std::int32_t along = s.Vertical ? m.Top : m.Left; along < (s.Vertical ? m.Bottom : m.Right);
             ++along) {

          const bool stopped = std::any_of(lines.begin(), lines.end(), [&](const TBarrierLine& l) {
            return (l.Passes & out) == 0 &&
                   (s.Vertical ? l.X1 == l.X2 && l.X1 == s.Line && l.Y1 <= along && along <= l.Y2
                               : l.Y1 == l.Y2 && l.Y1 == s.Line && l.X1 <= along && along <= l.X2);
          });
          ASSERT_TRUE(stopped) << "layout " << layout << ": monitor " << i << " at " << along
                               << " beside the seam at " << s.Line << " has no line; "
                               << ::testing::PrintToString(monitors);
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvale::x11
