#include "core/edge_decision.h"

#include "core/facing_edges.h"
#include "core/jump_cases.h"
#include "core/platform_seam.h"

namespace corvale {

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
  // Static, so the decision clears no kilobyte of stack each time (the
  // Windows build links no C runtime to do it); the core runs on one thread.
  static TMonitorRect monitors[kMostMonitorsJudged];
  const std::size_t count = platform::EnumDisplayMonitors(monitors);
  return NearestFacingPixel(P, way, r, {monitors, count}, T, through);
}

}  // namespace corvale
