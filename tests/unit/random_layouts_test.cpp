// Random desktops of small, oddly placed monitors, with the cursor near
// their edges, checked against what must hold for every decision.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/core_state.h"
#include "core/corner_barriers.h"
#include "core/cursor_tick.h"
#include "core/edge_decision.h"
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/decision_checks.h"
#include "tests/support/jump_from.h"
#include "tests/support/random_layouts.h"

namespace corvale {
namespace {

TEST(RandomLayouts, EveryDecisionKeepsItsInvariants) {
  std::mt19937 rng(20261215);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Monitors of 1 to 8 pixels a side reach every one-row, one-column and
  // corner case.
  auto side = [&] { return between(1, 8); };
  auto anywhere = [](const TMonitorRect&) { return true; };
  int yesAnswers = 0;

  for (int round = 0; round < 20000; ++round) {
    std::vector<TMonitorRect> monitors{{0, 0, side(), side()}};
    GrowLayout(monitors, between(1, 6), between, side, anywhere);
    sim::Reset(monitors);
    const std::size_t index = between(0, static_cast<int>(monitors.size()) - 1);
    const TMonitorRect r = monitors[index];
    const TScreenPoint P{between(r.Left, r.Right - 1), between(r.Top, r.Bottom - 1)};
    const TScreenPoint LastPos{P.X + between(-2, 2), P.Y + between(-2, 2)};
    const bool corners = between(0, 1) == 1;
    const TMonitorHandle H = sim::HandleOf(index);
    SCOPED_TRACE(testing::Message() << "round " << round << " P " << P.X << "," << P.Y);

    TScreenPoint T;
    const bool yes = FindJumpFrom(P, LastPos, H, corners, T);

    EXPECT_LE(sim::Desktop.Calls.GetMonitorInfoW, 1);
    EXPECT_LE(sim::Desktop.Calls.MonitorFromPoint, 3);
    if (!yes) continue;
    ++yesAnswers;
    EXPECT_TRUE(IsOnePixelBeyond(T, r)) << "T " << T.X << "," << T.Y;
    const TMonitorHandle there = platform::MonitorFromPoint(T);
    EXPECT_NE(there, kNoMonitor);
    EXPECT_NE(there, H);
    EXPECT_TRUE(OnOuterRing(P, r));
    if (corners) {
      EXPECT_TRUE(IsCornersModeStartPixel(P, r));
    }
  }
  EXPECT_GT(yesAnswers, 1000) << "the generator should produce many crossings";
}

// The barrier planner and the tick's decision must agree: a side of a
// pixel, with no monitor straight beyond, gets a barrier exactly when a
// straight push out through it is answered yes by the tick's decision on
// the desktop, in corners mode or not, and the planner's target for it
// (the one --show reports) is the tick's.
TEST(RandomLayouts, BarriersStandExactlyWhereAPushIsAnsweredYes) {
  std::mt19937 rng(20261216);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto side = [&] { return between(1, 6); };
  auto anywhere = [](const TMonitorRect&) { return true; };
  constexpr TEdgeSide kSides[] = {TEdgeSide::Left, TEdgeSide::Top, TEdgeSide::Right,
                                  TEdgeSide::Bottom};
  constexpr TScreenPoint kSteps[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  int barriersSeen = 0;

  for (int round = 0; round < 3000; ++round) {
    std::vector<TMonitorRect> monitors{{0, 0, side(), side()}};
    GrowLayout(monitors, between(1, 5), between, side, anywhere);
    sim::Reset(monitors);
    std::vector<TCornerBarrier> barriers(kMostCornerBarriersPerMonitor * monitors.size());
    barriers.resize(FindCornerBarriers(monitors, barriers));
    barriersSeen += static_cast<int>(barriers.size());

    for (const TMonitorRect& r : monitors) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
          const TScreenPoint P{x, y};
          const TMonitorHandle H = platform::MonitorFromPoint(P);
          for (int s = 0; s < 4; ++s) {
            const TScreenPoint beyond{x + kSteps[s].X, y + kSteps[s].Y};
            if (platform::MonitorFromPoint(beyond) != kNoMonitor) continue;
            const TScreenPoint from{x - kSteps[s].X, y - kSteps[s].Y};
            const TCornerBarrier barrier{P, kSides[s]};
            const bool listed = std::find(barriers.begin(), barriers.end(), barrier) != barriers.end();
            // Barriers stand at corner pixels, which corners mode keeps.
            for (const bool corners : {false, true}) {
              SCOPED_TRACE(testing::Message() << "round " << round << " pixel " << x << "," << y
                                              << " side " << s << " corners " << corners);
              TScreenPoint T;
              const bool yes = FindJumpFrom(P, from, H, corners, T);
              EXPECT_EQ(listed, yes);
              if (!listed || !yes) continue;
              // Where --show says the push lands is where the tick sends it.
              TScreenPoint planned;
              EXPECT_TRUE(FindCornerTarget(monitors, barrier, planned));
              EXPECT_TRUE(planned == T) << "planned " << planned.X << "," << planned.Y
                                        << " tick " << T.X << "," << T.Y;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(barriersSeen, 1000) << "the generator should produce many live corners";
}

// Along any straight path on a monitor's edge column or row, the tick never
// undoes a move with the very next one: a pointer carried across goes on
// along the column it landed on, and sliding along a seam does not flip.
// The one exception is by design: a pointer that reaches a corner takes
// the diagonal neighbour whatever way it moved.
TEST(RandomLayouts, ASlideAlongAnEdgeIsNeverSentStraightBack) {
  std::mt19937 rng(20261217);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto side = [&] { return between(1, 8); };
  auto anywhere = [](const TMonitorRect&) { return true; };
  auto isCornerDiagonal = [](TScreenPoint from, TScreenPoint to, const TMonitorRect& r) {
    const bool cornerX = from.X == r.Left || from.X == r.Right - 1;
    const bool cornerY = from.Y == r.Top || from.Y == r.Bottom - 1;
    return cornerX && cornerY && (to.X < r.Left || to.X >= r.Right) &&
           (to.Y < r.Top || to.Y >= r.Bottom);
  };
  int carries = 0;

  for (int round = 0; round < 20000; ++round) {
    std::vector<TMonitorRect> monitors{{0, 0, side(), side()}};
    GrowLayout(monitors, between(1, 6), between, side, anywhere);
    sim::Reset(monitors);
    ResetCoreState();
    Settings.Corners = between(0, 1) == 1;
    const TMonitorRect r = monitors[static_cast<std::size_t>(
        between(0, static_cast<int>(monitors.size()) - 1))];
    // A column (a left or right edge) walked up or down, or a row (a top or
    // bottom edge) walked sideways, a pixel or two a tick.
    const bool column = between(0, 1) == 1;
    const int stride = between(1, 2) * (between(0, 1) == 1 ? 1 : -1);
    const TDirection step = column ? TDirection{0, stride} : TDirection{stride, 0};
    TScreenPoint at = column ? TScreenPoint{between(0, 1) ? r.Left : r.Right - 1,
                                            between(r.Top, r.Bottom - 1)}
                             : TScreenPoint{between(r.Left, r.Right - 1),
                                            between(0, 1) ? r.Top : r.Bottom - 1};
    sim::Desktop.Cursor = {at.X - step.X, at.Y - step.Y};
    CheckCursor();
    SCOPED_TRACE(testing::Message() << "round " << round << " from " << at.X << "," << at.Y
                                    << " step " << step.X << "," << step.Y);

    TMonitorHandle leftBehind = kNoMonitor;  // what the previous tick carried the pointer off
    for (int tick = 0; tick < 12; ++tick) {
      const TMonitorHandle H = platform::MonitorFromPoint(at);
      if (H == kNoMonitor) break;  // the desktop holds the pointer there
      TMonitorRect on;
      platform::GetMonitorInfoW(H, on);
      sim::Desktop.Cursor = at;
      const TTickReport report = CheckCursor();
      if (report.Moved) {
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
  EXPECT_GT(carries, 1000) << "the generator should carry many slides";
}

}  // namespace
}  // namespace corvale
