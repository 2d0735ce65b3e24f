#include "core/edge_decision.h"

#include "core/facing_edges.h"
#include "core/jump_cases.h"
#include "core/seam_runs.h"
#include "core/platform_seam.h"

namespace corvale {
namespace {

// The desktop's monitors as the layout words read them, and which of them
// is the one a decision stands on.
struct TLayoutView {
  std::span<const TMonitorRect> Monitors;
  std::size_t Own = 0;
};

bool ReadLayout(const TMonitorRect& own, TLayoutView& view) {
  // Static, so the decision clears no kilobyte of stack each time (the
  // Windows build links no C runtime to do it); the core runs on one thread.
  static TMonitorRect monitors[kMostMonitorsJudged];
  view.Monitors = {monitors, platform::EnumDisplayMonitors(monitors)};
  for (view.Own = 0; view.Own < view.Monitors.size(); ++view.Own) {
    if (view.Monitors[view.Own] == own) return true;
  }
  return false;  // the layout changed under the decision
}

bool IsVertical(TEdgeSide side) { return side == TEdgeSide::Left || side == TEdgeSide::Right; }

// The side of r a target one pixel beyond it lies past; false for a
// diagonal target, past two sides at once.
bool SidePast(const TMonitorRect& r, TScreenPoint T, TEdgeSide& side) {
  const bool pastX = T.X < r.Left || T.X >= r.Right, pastY = T.Y < r.Top || T.Y >= r.Bottom;
  if (pastX == pastY) return false;
  if (pastX) side = T.X < r.Left ? TEdgeSide::Left : TEdgeSide::Right;
  else side = T.Y < r.Top ? TEdgeSide::Top : TEdgeSide::Bottom;
  return true;
}

// Where a crossing of the run through side, at P's place along it, lands.
bool MappedLanding(TScreenPoint P, TEdgeSide side, const TLayoutView& view, TScreenPoint& T) {
  TSeamRun run;
  if (!RunOfSide(view.Monitors, view.Own, side, run) || !Scales(run)) return false;
  T = MapAcross(run, view.Monitors, BeforeTheLine(side), IsVertical(side) ? P.Y : P.X);
  return true;
}

// Along the line, where a step from `from` to `to` across it left the
// pixels before it: on the last column (or row) before the line.
std::int64_t ExitAlong(TScreenPoint from, TScreenPoint to, bool vertical, std::int64_t lastBefore) {
  const std::int64_t a0 = vertical ? from.X : from.Y, a1 = vertical ? to.X : to.Y;
  const std::int64_t b0 = vertical ? from.Y : from.X, b1 = vertical ? to.Y : to.X;
  const std::int64_t across = a1 - a0, along = b1 - b0, done = lastBefore - a0;
  // A step of a billion pixels is no mouse's: it is taken where it began
  // rather than multiplied out of range.
  constexpr std::int64_t kLongest = std::int64_t{1} << 30;
  if (across == 0 || along >= kLongest || along <= -kLongest || done >= kLongest || done <= -kLongest) {
    return b0;
  }
  return b0 + along * done / across;
}

std::int64_t ClampTo(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

bool InDeadZone(TScreenPoint P) {
  return P.X >= DeadZone.Left && P.X <= DeadZone.Right &&
         P.Y >= DeadZone.Top && P.Y <= DeadZone.Bottom;
}

bool TryTarget(std::int32_t x, std::int32_t y, TMonitorHandle H, TScreenPoint& T) {
  const TMonitorHandle found = platform::MonitorFromPoint({x, y});
  if (found == kNoMonitor || found == H) return false;
  T = {x, y};
  return true;
}

bool FindJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners, TScreenPoint& T) {
  return DecideJump(
      P, way, Corners, [&](TMonitorRect& r) { return platform::GetMonitorInfoW(H, r); },
      [&](std::int32_t x, std::int32_t y) { return TryTarget(x, y, H, T); });
}

bool FindNearestJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners,
                     TScreenPoint& T, TEdgeSide& through) {
  if (InDeadZone(P)) return false;
  TMonitorRect r;
  if (!platform::GetMonitorInfoW(H, r)) return false;
  if (Corners && !InCornerBands(P, r)) return false;
  if (!PushesThroughASide(P, way, r)) return false;
  TLayoutView view;
  ReadLayout(r, view);
  return NearestFacingPixel(P, way, r, view.Monitors, T, through);
}

bool FindScaledJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners,
                    const TScreenPoint* tableT, TScreenPoint& T, TEdgeSide& through) {
  if (InDeadZone(P)) return false;
  TMonitorRect r;
  if (!platform::GetMonitorInfoW(H, r)) return false;
  if (Corners && !InCornerBands(P, r)) return false;
  if (tableT != nullptr) {
    TEdgeSide side;
    if (!SidePast(r, *tableT, side)) return false;  // a diagonal stands as it is
    TLayoutView view;
    if (!ReadLayout(r, view) || !MappedLanding(P, side, view, T)) return false;
    through = side;
    return true;
  }
  if (!PushesThroughASide(P, way, r)) return false;
  TLayoutView view;
  if (!ReadLayout(r, view)) return false;
  for (const TEdgeSide side : {TEdgeSide::Left, TEdgeSide::Right, TEdgeSide::Top, TEdgeSide::Bottom}) {
    if (PushesThrough(P, way, r, side) && MappedLanding(P, side, view, T)) {
      through = side;
      return true;
    }
  }
  return false;
}

bool FindCrossingLanding(TScreenPoint from, TScreenPoint P, TMonitorHandle H, bool Corners,
                         TScreenPoint& T, TEdgeSide& through) {
  const TMonitorHandle A = platform::MonitorFromPoint(from);
  if (A == kNoMonitor || A == H) return false;
  TMonitorRect left, reached;
  if (!platform::GetMonitorInfoW(A, left) || !platform::GetMonitorInfoW(H, reached)) return false;

  // Which side of the monitor left the step went out through.
  TEdgeSide side;
  if (left.Right == reached.Left && P.X >= left.Right) side = TEdgeSide::Right;
  else if (left.Left == reached.Right && P.X < left.Left) side = TEdgeSide::Left;
  else if (left.Bottom == reached.Top && P.Y >= left.Bottom) side = TEdgeSide::Bottom;
  else if (left.Top == reached.Bottom && P.Y < left.Top) side = TEdgeSide::Top;
  else return false;
  const bool vertical = IsVertical(side);

  // The pixel where the path left: on the last column (or row) before the
  // line, at the place along it where the step passed.
  const TScreenPoint edge = RunPixel(left, side, 0);
  const std::int64_t lastBefore = vertical ? edge.X : edge.Y;
  const std::int64_t s = ClampTo(ExitAlong(from, P, vertical, lastBefore),
                                 vertical ? left.Top : left.Left,
                                 (vertical ? left.Bottom : left.Right) - 1);
  const TScreenPoint exit = RunPixel(left, side, static_cast<std::int32_t>(s));
  if (InDeadZone(exit)) return false;
  if (Corners && !InCornerBands(exit, left)) return false;

  TLayoutView view;
  if (!ReadLayout(left, view)) return false;
  TSeamRun run;
  if (!RunOfSide(view.Monitors, view.Own, side, run) || !Scales(run)) return false;
  const std::uint64_t far = BeforeTheLine(side) ? run.After : run.Before;
  bool reachedIsMember = false;
  for (std::size_t i = 0; i < view.Monitors.size(); ++i) {
    reachedIsMember = reachedIsMember || (((far >> i) & 1) && view.Monitors[i] == reached);
  }
  if (!reachedIsMember) return false;

  // The mapped place, then the motion past the seam, kept on the monitor
  // the mapped place lies on.
  const TScreenPoint mapped = MapAcross(run, view.Monitors, BeforeTheLine(side), s);
  const std::int64_t past = vertical ? std::int64_t{P.Y} - s : std::int64_t{P.X} - s;
  TScreenPoint landed = vertical ? TScreenPoint{P.X, mapped.Y} : TScreenPoint{mapped.X, P.Y};
  for (const TMonitorRect& m : view.Monitors) {
    if (!Contains(m, mapped)) continue;
    landed.X = static_cast<std::int32_t>(
        ClampTo(vertical ? landed.X : mapped.X + past, m.Left, m.Right - 1));
    landed.Y = static_cast<std::int32_t>(
        ClampTo(vertical ? mapped.Y + past : landed.Y, m.Top, m.Bottom - 1));
    break;
  }
  if (landed == P) return false;
  T = landed;
  through = side;
  return true;
}

}  // namespace corvale
