// The word `scale`: a crossing through a seam between monitors of
// different spans keeps its place along the seam in proportion. Tables of
// layouts with pictures, the crossing the desktop makes in one step, then
// random layouts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "core/core_state.h"
#include "core/cursor_tick.h"
#include "core/platform_seam.h"
#include "core/seam_runs.h"
#include "core/settings_reader.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"
#include "tests/support/random_layouts.h"

namespace corvale {
namespace {

// One judgement of a push: the pointer came to P from LastPos.
TTickReport PushFrom(TScreenPoint LastPos, TScreenPoint P, bool scale, bool corners = false) {
  ResetCoreState();
  Settings.Scale = scale;
  Settings.Corners = corners;
  CursorState.LastPos = LastPos;
  sim::Desktop.Cursor = P;
  return CheckCursor();
}

struct ScaleCase {
  const char* name;
  const char* layout;
  TScreenPoint LastPos;
  TScreenPoint P;
  std::optional<TScreenPoint> with;     // where the pointer goes with the word
  std::optional<TScreenPoint> without;  // and without it
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

//  k4kTops: a 4K monitor A beside a         k4kCentred: B centred on A's
//  1080p B, tops aligned.                    right side.
//  +----------+-----+                        +----------+
//  |          |  B  |                        |          +-----+
//  |    A     +-----+                        |    A     |  B  |
//  |          |                              |          +-----+
//  +----------+                              +----------+
//
//  kTallBesideTwo: T beside U1 over U2,      kTwoRuns: A|B over C|D on one
//  together shorter than T.                  line, two separate runs.
//  +-----+---+                               +----+--+
//  |     |U1 |                               | A  |B |
//  |  T  +---+                               |    +--+
//  |     |U2 |                               +----+
//  |     +---+                               +----+--+
//  +-----+                                   | C  |D |
//                                            |    +--+
//  kGapped: B1 and B2 with a gap between     +----+
//  them, beside a taller A.
//  +-----+---+                               kLaptopBelow: a laptop L
//  |     |B1 |                               centred below a wide W.
//  |  A  +---+                               +------------+
//  |     +---+                               |     W      |
//  |     |B2 |                               +--+------+--+
//  +-----+---+                                  |  L   |
//                                               +------+
constexpr const char* k4kTops = "0,0,3840,2160 3840,0,5760,1080";
constexpr const char* k4kCentred = "0,0,3840,2160 3840,540,5760,1620";
constexpr const char* k4kWithDiagonal = "0,0,3840,2160 3840,0,5760,1080 3840,-1000,5000,0";
constexpr const char* kTallBesideTwo = "0,0,1920,2160 1920,0,3000,600 1920,600,3000,1200";
constexpr const char* kTwoRuns = "0,0,1920,1080 1920,0,3840,540 0,2000,1920,3080 1920,2000,3840,2540";
constexpr const char* kGapped = "0,0,1920,3000 1920,0,2920,500 1920,1500,2920,2000";
constexpr const char* kLaptopBelow = "0,0,3840,1080 960,1080,2880,2280";
constexpr const char* kOneAgainstTenThousand = "0,0,10,10000 10,0,20,1";

const ScaleCase kCases[] = {
    {"4K tops aligned: mid-height lands mid-height", k4kTops, {3830, 1000}, {3839, 1000},
     TScreenPoint{3840, 500}, TScreenPoint{3840, 1000}},
    {"4K tops aligned: the dead lower half carries too", k4kTops, {3830, 2000}, {3839, 2000},
     TScreenPoint{3840, 1000}, std::nullopt},
    {"4K tops aligned: back from B doubles the row", k4kTops, {3850, 500}, {3840, 500},
     TScreenPoint{3839, 1000}, TScreenPoint{3839, 500}},
    {"4K centred: A's top corner lands on B's top row", k4kCentred, {3830, 5}, {3839, 0},
     TScreenPoint{3840, 540}, std::nullopt},
    {"4K centred: A's middle lands on B's middle", k4kCentred, {3830, 1080}, {3839, 1080},
     TScreenPoint{3840, 1080}, TScreenPoint{3840, 1080}},
    {"a diagonal neighbour comes first", k4kWithDiagonal, {3830, 5}, {3839, 0},
     TScreenPoint{3840, -1}, TScreenPoint{3840, -1}},
    {"tall beside two stacked: onto the lower", kTallBesideTwo, {1910, 1500}, {1919, 1500},
     TScreenPoint{1920, 833}, std::nullopt},
    {"two stacked beside tall: from the upper", kTallBesideTwo, {1930, 300}, {1920, 300},
     TScreenPoint{1919, 540}, TScreenPoint{1919, 300}},
    {"two runs on one line: the upper", kTwoRuns, {1910, 1000}, {1919, 1000},
     TScreenPoint{1920, 500}, std::nullopt},
    {"two runs on one line: the lower", kTwoRuns, {1910, 3000}, {1919, 3000},
     TScreenPoint{1920, 2500}, std::nullopt},
    {"a gap on the far side: the nearer member below", kGapped, {1910, 1500}, {1919, 1500},
     TScreenPoint{1920, 1500}, TScreenPoint{1920, 1500}},
    {"a gap on the far side: the nearer member above", kGapped, {1910, 1100}, {1919, 1100},
     TScreenPoint{1920, 499}, std::nullopt},
    {"laptop below: down from the wide one's left end", kLaptopBelow, {100, 1070}, {100, 1079},
     TScreenPoint{1010, 1080}, std::nullopt},
    {"laptop below: up onto the wide one", kLaptopBelow, {2000, 1090}, {2000, 1080},
     TScreenPoint{2080, 1079}, TScreenPoint{2000, 1079}},
    {"equal monitors: as without the word", layouts::kLayout2, {1910, 500}, {1919, 500},
     TScreenPoint{1920, 500}, TScreenPoint{1920, 500}},
    {"1 pixel against 10 000", kOneAgainstTenThousand, {5, 9999}, {9, 9999},
     TScreenPoint{10, 0}, std::nullopt},
    // The desktop carried the pointer over the seam in one report.
    {"a fast step lands mapped", k4kTops, {3830, 1000}, {3850, 1000}, TScreenPoint{3850, 500},
     std::nullopt},
    {"a fast step keeps its motion past the seam", k4kTops, {3830, 1000}, {3850, 1010},
     TScreenPoint{3850, 508}, std::nullopt},
    {"a fast step back doubles the row", k4kTops, {3850, 500}, {3830, 500},
     TScreenPoint{3830, 1000}, std::nullopt},
    {"a fast step between equal monitors is left alone", layouts::kLayout2, {1900, 500},
     {1930, 500}, std::nullopt, std::nullopt},
};

class ScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, LandsWhereTheRunMapsIt) {
  const ScaleCase& c = GetParam();
  sim::Reset(ParseLayout(c.layout));
  ASSERT_NE(platform::MonitorFromPoint(c.P), kNoMonitor) << "the case's P must lie on a monitor";
  for (const bool scale : {true, false}) {
    SCOPED_TRACE(scale ? "with scale" : "without");
    const std::optional<TScreenPoint>& want = scale ? c.with : c.without;
    const TTickReport report = PushFrom(c.LastPos, c.P, scale);
    ASSERT_EQ(report.Moved, want.has_value());
    if (report.Moved) {
      EXPECT_EQ(report.Target, *want) << report.Target.X << "," << report.Target.Y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScaleTable, testing::ValuesIn(kCases), CaseName());

// A move the lag held back leaves its target as the last place seen. Once
// the lag has passed, the pointer still at A's edge below B is no step
// from that target back over the seam: mapped so, with its "motion past
// the seam" kept, it would be thrown down A's edge to the last row.
TEST(Scale, AMoveTheLagHeldBackIsNoStepOverTheSeam) {
  sim::Reset(ParseLayout(k4kTops));
  ResetCoreState();
  Settings.Scale = true;
  Settings.Lag = 500;
  sim::Desktop.ClockMs = 1'000'000;
  CursorState.LastPos = {3850, 500};
  sim::Desktop.Cursor = {3840, 500};
  CheckCursor();
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{3839, 1000})) << "the move that starts the lag";
  sim::Desktop.ClockMs += 100;
  sim::Desktop.Cursor = {3835, 1000};
  CheckCursor();
  sim::Desktop.ClockMs += 100;
  sim::Desktop.Cursor = {3839, 1600};
  ASSERT_TRUE(CheckCursor().MoveWaits) << "pushed at A's edge below B within the lag";
  sim::Desktop.ClockMs += 400;
  const TTickReport report = CheckCursor();
  EXPECT_FALSE(report.Moved) << "to " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{3839, 1600}));
}

TEST(Scale, TheDeadZoneAndTheCornersGateHold) {
  // The left monitor's right column at the dead rows, beside a shorter
  // primary, and the 4K layout in corners mode.
  sim::Reset(ParseLayout("0,0,2560,1440 -1920,0,0,2880"));
  EXPECT_FALSE(PushFrom({-5, 1250}, {-1, 1250}, true).Moved);
  EXPECT_TRUE(PushFrom({-5, 1300}, {-1, 1300}, true).Moved);
  EXPECT_FALSE(PushFrom({-5, 1250}, {3, 1250}, true).Moved) << "a fast step out of the dead zone";

  sim::Reset(ParseLayout(k4kTops));
  EXPECT_FALSE(PushFrom({3830, 1000}, {3839, 1000}, true, true).Moved);
  const TTickReport corner = PushFrom({3830, 1}, {3839, 1}, true, true);
  EXPECT_TRUE(corner.Moved);
  EXPECT_EQ(corner.Target, (TScreenPoint{3840, 0}));
}

TEST(Scale, IsAWordOfTheCommandLine) {
  sim::Reset();
  ResetCoreState();
  sim::Desktop.CommandLine = u"corvale /SCALE nearest";
  ReadSettings();
  EXPECT_TRUE(Settings.Scale);
  EXPECT_TRUE(Settings.Nearest);
}

// Spans at the ends of the 32-bit range: computed in 64 bits, no overflow.
TEST(Scale, SpansAtThe32BitLimits) {
  constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  sim::Reset({{kMin, kMin, kMin + 10, kMax}, {kMin + 10, kMin, kMin + 20, kMax - 1}});
  const TTickReport down = PushFrom({kMin + 5, kMax - 1}, {kMin + 9, kMax - 1}, true);
  ASSERT_TRUE(down.Moved);
  EXPECT_EQ(down.Target, (TScreenPoint{kMin + 10, kMax - 2}));
  sim::Reset({{kMin, kMin, kMin + 10, kMax}, {kMin + 10, kMin, kMin + 20, kMin + 1}});
  const TTickReport one = PushFrom({kMin + 5, kMax - 1}, {kMin + 9, kMax - 1}, true);
  ASSERT_TRUE(one.Moved);
  EXPECT_EQ(one.Target, (TScreenPoint{kMin + 10, kMin}));
}

// Random desktops of small monitors, some of them overlapping along seams.
struct RandomDesk {
  std::mt19937 rng;
  explicit RandomDesk(unsigned seed) : rng(seed) {}
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::vector<TMonitorRect> Layout() {
    auto between = [&](int lo, int hi) { return Between(lo, hi); };
    auto side = [&] { return Between(1, 12); };
    auto anywhere = [](const TMonitorRect&) { return true; };
    std::vector<TMonitorRect> monitors{{0, 0, side(), side()}};
    GrowLayout(monitors, Between(1, 6), between, side, anywhere);
    return monitors;
  }
};

// Along every run: each landing lies one pixel beyond the line on a member
// of the far side, the mapping never goes backwards, and a crossing back
// at the landing returns within ceil(len1 / len2) pixels of where it began.
TEST(ScaleRandomLayouts, LandingsAreOnTheFarSideMonotoneAndComeBackClose) {
  RandomDesk desk(20261221);
  int crossings = 0;
  for (int round = 0; round < 5000; ++round) {
    const std::vector<TMonitorRect> monitors = desk.Layout();
    TSeamRun runs[64];
    const std::size_t count = FindSeamRuns(monitors, runs);
    for (std::size_t k = 0; k < count; ++k) {
      const TSeamRun& run = runs[k];
      for (const bool fromBefore : {true, false}) {
        const std::int64_t lo1 = fromBefore ? run.BeforeLo : run.AfterLo;
        const std::int64_t hi1 = fromBefore ? run.BeforeHi : run.AfterHi;
        const std::int64_t len2 = fromBefore ? run.AfterHi - run.AfterLo : run.BeforeHi - run.BeforeLo;
        const std::int64_t bound = (hi1 - lo1 + len2 - 1) / len2;
        std::int64_t previous = INT64_MIN;
        for (std::int64_t s = lo1; s < hi1; ++s) {
          SCOPED_TRACE(testing::Message() << "round " << round << " run " << k << " s " << s);
          const TScreenPoint T = MapAcross(run, monitors, fromBefore, s);
          ++crossings;
          const std::uint64_t far = fromBefore ? run.After : run.Before;
          bool onFar = false;
          for (std::size_t i = 0; i < monitors.size(); ++i) onFar = onFar || (((far >> i) & 1) && Contains(monitors[i], T));
          EXPECT_TRUE(onFar) << T.X << "," << T.Y;
          EXPECT_EQ(run.Vertical ? T.X : T.Y, fromBefore ? run.Line : run.Line - 1);
          const std::int64_t along = run.Vertical ? T.Y : T.X;
          EXPECT_GE(along, previous) << "monotone along the run";
          previous = along;
          const TScreenPoint back = MapAcross(run, monitors, !fromBefore, along);
          const std::int64_t returned = run.Vertical ? back.Y : back.X;
          // Gaps on either side may move a landing further; the bound holds
          // where both sides are whole.
          auto isWhole = [&](std::uint64_t members, std::int64_t lo, std::int64_t hi) {
            for (std::int64_t t = lo; t < hi; ++t) {
              bool held = false;
              for (std::size_t i = 0; i < monitors.size(); ++i) {
                const TMonitorRect& m = monitors[i];
                held = held || (((members >> i) & 1) &&
                                (run.Vertical ? m.Top <= t && t < m.Bottom : m.Left <= t && t < m.Right));
              }
              if (!held) return false;
            }
            return true;
          };
          const bool whole = isWhole(run.Before, run.BeforeLo, run.BeforeHi) &&
                             isWhole(run.After, run.AfterLo, run.AfterHi);
          if (whole && onFar && Scales(run)) {
            EXPECT_LE(std::abs(returned - s), bound) << "back at " << returned;
          }
        }
      }
    }
  }
  EXPECT_GT(crossings, 10000);
}

// A slide along an edge, a pixel a tick, with the word on and off: where
// no run of the layout scales the answers are the same, and with the word
// a slide along a seam never flips (but for the diagonal at a corner,
// which ignores direction by design).
TEST(ScaleRandomLayouts, EqualSpansChangeNothingAndSlidesNeverFlip) {
  RandomDesk desk(20261222);
  auto isCornerDiagonal = [](TScreenPoint from, TScreenPoint to, const TMonitorRect& r) {
    const bool cornerX = from.X == r.Left || from.X == r.Right - 1;
    const bool cornerY = from.Y == r.Top || from.Y == r.Bottom - 1;
    return cornerX && cornerY && (to.X < r.Left || to.X >= r.Right) && (to.Y < r.Top || to.Y >= r.Bottom);
  };
  int carries = 0, unscaledLayouts = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<TMonitorRect> monitors = desk.Layout();
    sim::Reset(monitors);
    TSeamRun runs[64];
    bool anyScales = false;
    for (std::size_t k = 0, n = FindSeamRuns(monitors, runs); k < n; ++k) anyScales = anyScales || Scales(runs[k]);
    unscaledLayouts += !anyScales;
    const TMonitorRect r = monitors[desk.Between(0, static_cast<int>(monitors.size()) - 1)];
    const bool column = desk.Between(0, 1) == 1;
    const int stride = desk.Between(0, 1) == 1 ? 1 : -1;
    const TDirection step = column ? TDirection{0, stride} : TDirection{stride, 0};
    const TScreenPoint start =
        column ? TScreenPoint{desk.Between(0, 1) ? r.Left : r.Right - 1, desk.Between(r.Top, r.Bottom - 1)}
               : TScreenPoint{desk.Between(r.Left, r.Right - 1), desk.Between(0, 1) ? r.Top : r.Bottom - 1};
    testing::Message layout;
    for (const TMonitorRect& m : monitors) layout << m.Left << "," << m.Top << "," << m.Right << "," << m.Bottom << " ";
    SCOPED_TRACE(testing::Message() << "round " << round << " from " << start.X << "," << start.Y
                                    << " step " << step.X << "," << step.Y << " layout " << layout);

    std::vector<TTickReport> walks[2];
    for (const bool scale : {false, true}) {
      ResetCoreState();
      Settings.Scale = scale;
      CursorState.LastPos = {start.X - step.X, start.Y - step.Y};
      TScreenPoint at = start;
      TMonitorHandle leftBehind = kNoMonitor;
      for (int tick = 0; tick < 10; ++tick) {
        const TMonitorHandle H = platform::MonitorFromPoint(at);
        if (H == kNoMonitor) break;
        TMonitorRect on;
        platform::GetMonitorInfoW(H, on);
        sim::Desktop.Cursor = at;
        const TTickReport report = CheckCursor();
        walks[scale].push_back(report);
        if (scale && report.Moved) {
          ++carries;
          const bool back = platform::MonitorFromPoint(report.Target) == leftBehind;
          EXPECT_FALSE(back && !isCornerDiagonal(at, report.Target, on))
              << "tick " << tick << ": " << at.X << "," << at.Y << " sent back to "
              << report.Target.X << "," << report.Target.Y;
        }

        leftBehind = report.Moved ? H : kNoMonitor;
        at = {sim::Desktop.Cursor.X + step.X, sim::Desktop.Cursor.Y + step.Y};
      }
    }
    if (anyScales) continue;
    ASSERT_EQ(walks[0].size(), walks[1].size());
    for (std::size_t t = 0; t < walks[0].size(); ++t) {
      EXPECT_EQ(walks[0][t].Moved, walks[1][t].Moved) << "tick " << t;
      EXPECT_TRUE(!walks[0][t].Moved || walks[0][t].Target == walks[1][t].Target) << "tick " << t;
    }
  }
  EXPECT_GT(carries, 1000);
  EXPECT_GT(unscaledLayouts, 1000);
}

}  // namespace
}  // namespace corvale
