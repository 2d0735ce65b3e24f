// The edge decision on arbitrary desktops: up to eight monitors that do not
// overlap, mostly touching one another, a cursor on one of them (mostly near
// its edges) and any previous position; the case table, and the `nearest`
// and `scale` decisions beside it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/edge_decision.h"
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/decision_checks.h"
#include "tests/support/jump_from.h"
#include "tests/support/random_layouts.h"

namespace corvale {
namespace {

// Far beyond any real desktop, and small enough that no coordinate
// arithmetic can leave 32 bits.
constexpr int kReach = 100000;

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

bool InReach(const TMonitorRect& r) {
  return r.Left >= -kReach && r.Top >= -kReach && r.Right <= kReach && r.Bottom <= kReach;
}

// Tiny monitors reach every one-row, one-column and corner case; big ones
// are what desktops have.
int Side(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 8) : in.ConsumeIntegralInRange(1, 4096);
}

// Each new monitor touches a side or a corner of an earlier one, or lands
// anywhere in reach; overlapping ones are dropped.
std::vector<TMonitorRect> DecodeLayout(FuzzedDataProvider& in) {
  TMonitorRect first;
  first.Left = in.ConsumeIntegralInRange(-kReach / 2, kReach / 2);
  first.Top = in.ConsumeIntegralInRange(-kReach / 2, kReach / 2);
  first.Right = first.Left + Side(in);
  first.Bottom = first.Top + Side(in);
  std::vector<TMonitorRect> monitors{first};
  auto between = [&](int lo, int hi) { return in.ConsumeIntegralInRange(lo, hi); };
  GrowLayout(monitors, in.ConsumeIntegralInRange(0, 7), between, [&] { return Side(in); }, InReach,
             /*anywhere=*/true, kReach);
  return monitors;
}

// A coordinate of [low, high): mostly on or next to either end.
int Coordinate(FuzzedDataProvider& in, int low, int high) {
  const int picks[] = {low, low + 1, high - 1, high - 2};
  const int pick = in.ConsumeIntegralInRange(0, 4);
  const int value = pick < 4 ? picks[pick] : in.ConsumeIntegralInRange(low, high - 1);
  return value < low ? low : value >= high ? high - 1 : value;
}

// A `scale` landing lies on the line one pixel beyond a side of r, but may
// be anywhere along it.
bool OnALineBeyond(TScreenPoint t, const TMonitorRect& r) {
  const bool outside = !Contains(r, t);
  return outside && (t.X == r.Left - 1 || t.X == r.Right || t.Y == r.Top - 1 || t.Y == r.Bottom);
}

}  // namespace
}  // namespace corvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvale;
  FuzzedDataProvider in(data, size);
  sim::Reset(DecodeLayout(in));
  const std::size_t index = in.ConsumeIntegralInRange<std::size_t>(0, sim::Desktop.Monitors.size() - 1);
  const TMonitorRect r = sim::Desktop.Monitors[index];
  const TScreenPoint P{Coordinate(in, r.Left, r.Right), Coordinate(in, r.Top, r.Bottom)};
  TScreenPoint LastPos;
  if (in.ConsumeBool()) {
    LastPos = {P.X + in.ConsumeIntegralInRange(-3, 3), P.Y + in.ConsumeIntegralInRange(-3, 3)};
  } else {
    LastPos = {in.ConsumeIntegralInRange(-kReach, kReach), in.ConsumeIntegralInRange(-kReach, kReach)};
  }
  const bool corners = in.ConsumeBool();
  sim::Desktop.MonitorInfoWorks = in.ConsumeIntegralInRange(0, 15) != 0;
  const TMonitorHandle H = sim::HandleOf(index);

  TScreenPoint T;
  const bool yes = FindJumpFrom(P, LastPos, H, corners, T);
  Require(sim::Desktop.Calls.GetMonitorInfoW <= 1);
  Require(sim::Desktop.Calls.MonitorFromPoint <= 3);

  // The layout words' decisions: each target lies on a monitor other than
  // H, one pixel beyond H for a push, and never starts in the dead zone.
  const TDirection way = DirectionFrom(LastPos, P);
  TScreenPoint N, S, C;
  TEdgeSide through;
  const auto onAnother = [&](TScreenPoint t) {
    const TMonitorHandle m = platform::MonitorFromPoint(t);
    return m != kNoMonitor && m != H;
  };
  if (FindNearestJump(P, way, H, corners, N, through)) {
    Require(!InDeadZone(P) && IsOnePixelBeyond(N, r) && onAnother(N));
  }
  if (FindScaledJump(P, way, H, corners, yes ? &T : nullptr, S, through)) {
    Require(!InDeadZone(P) && OnALineBeyond(S, r) && onAnother(S));
  }
  if (FindCrossingLanding(LastPos, P, H, corners, C, through)) {
    Require(platform::MonitorFromPoint(C) != kNoMonitor);
  }
  Require(sim::Desktop.Calls.SetCursorPos == 0);
  if (!yes) return 0;

  Require(sim::Desktop.MonitorInfoWorks);
  // Never from the dead zone; only from the outer ring, and in corners
  // mode only from its eight pixels.
  Require(!InDeadZone(P));
  Require(OnOuterRing(P, r));
  if (corners) Require(IsCornersModeStartPixel(P, r));
  // One pixel beyond an edge of the current monitor, on another monitor.
  Require(IsOnePixelBeyond(T, r));
  const TMonitorHandle there = platform::MonitorFromPoint(T);
  Require(there != kNoMonitor && there != H);
  return 0;
}
