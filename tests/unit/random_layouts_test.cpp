// Random desktops of small, oddly placed monitors, with the cursor near
// their edges, checked against what must hold for every decision.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/edge_decision.h"
#include "platform/platform_services.h"
#include "platform/sim/sim_desktop.h"

namespace corvale {
namespace {

bool Overlap(const TMonitorRect& a, const TMonitorRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Monitors of 1 to 8 pixels a side, each touching an earlier one along a
// side or at a corner, with random offsets: every kind of edge and corner.
std::vector<TMonitorRect> RandomLayout(std::mt19937& rng) {
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<TMonitorRect> monitors{{0, 0, between(1, 8), between(1, 8)}};
  const int wanted = between(1, 6);
  for (int attempt = 0; attempt < 50 && static_cast<int>(monitors.size()) <= wanted; ++attempt) {
    const TMonitorRect& base = monitors[between(0, static_cast<int>(monitors.size()) - 1)];
    const int w = between(1, 8), h = between(1, 8);
    TMonitorRect r;
    switch (between(0, 3)) {
      case 0: r.Left = base.Right; r.Top = between(base.Top - h, base.Bottom); break;
      case 1: r.Left = base.Left - w; r.Top = between(base.Top - h, base.Bottom); break;
      case 2: r.Top = base.Bottom; r.Left = between(base.Left - w, base.Right); break;
      default: r.Top = base.Top - h; r.Left = between(base.Left - w, base.Right); break;
    }
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
    bool free = true;
    for (const TMonitorRect& m : monitors) free = free && !Overlap(m, r);
    if (free) monitors.push_back(r);
  }
  return monitors;
}

bool IsStartPixelInCornersMode(TScreenPoint p, const TMonitorRect& r) {
  const std::set<std::pair<int, int>> eight = {
      {r.Left, r.Top},           {r.Left + 1, r.Top},        {r.Left, r.Top + 1},
      {r.Right - 1, r.Top},      {r.Right - 1, r.Top + 1},   {r.Left, r.Bottom - 1},
      {r.Left + 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}};
  return eight.count({p.X, p.Y}) == 1;
}

TEST(RandomLayouts, EveryDecisionKeepsItsInvariants) {
  std::mt19937 rng(20261215);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int yesAnswers = 0;

  for (int round = 0; round < 20000; ++round) {
    sim::Reset();
    sim::Desktop.Monitors = RandomLayout(rng);
    const std::size_t index = between(0, static_cast<int>(sim::Desktop.Monitors.size()) - 1);
    const TMonitorRect r = sim::Desktop.Monitors[index];
    const TScreenPoint P{between(r.Left, r.Right - 1), between(r.Top, r.Bottom - 1)};
    const TScreenPoint LastPos{P.X + between(-2, 2), P.Y + between(-2, 2)};
    const bool corners = between(0, 1) == 1;
    const TMonitorHandle H = sim::HandleOf(index);
    SCOPED_TRACE(testing::Message() << "round " << round << " P " << P.X << "," << P.Y);

    TScreenPoint T;
    const bool yes = FindJump(P, LastPos, H, corners, T);

    EXPECT_LE(sim::Desktop.Calls.GetMonitorInfoW, 1);
    EXPECT_LE(sim::Desktop.Calls.MonitorFromPoint, 3);
    if (!yes) continue;
    ++yesAnswers;
    // One pixel beyond an edge of the current monitor, on another monitor.
    const bool outside = T.X < r.Left || T.X >= r.Right || T.Y < r.Top || T.Y >= r.Bottom;
    const bool adjacent =
        T.X >= r.Left - 1 && T.X <= r.Right && T.Y >= r.Top - 1 && T.Y <= r.Bottom;
    EXPECT_TRUE(outside && adjacent) << "T " << T.X << "," << T.Y;
    const TMonitorHandle there = platform::MonitorFromPoint(T);
    EXPECT_NE(there, kNoMonitor);
    EXPECT_NE(there, H);
    // Only the outer ring starts a move; in corners mode only eight pixels.
    const bool onRing = P.X == r.Left || P.X == r.Right - 1 || P.Y == r.Top || P.Y == r.Bottom - 1;
    EXPECT_TRUE(onRing);
    if (corners) {
      EXPECT_TRUE(IsStartPixelInCornersMode(P, r));
    }
  }
  EXPECT_GT(yesAnswers, 1000) << "the generator should produce many crossings";
}

}  // namespace
}  // namespace corvale
