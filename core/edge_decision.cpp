#include "core/edge_decision.h"

#include "core/jump_cases.h"
#include "core/platform_seam.h"

namespace corvale {
namespace {

constexpr std::int32_t M = Margin;

bool Near(std::int32_t value, std::int32_t edge) {
  return edge - M <= value && value <= edge + M;
}

// Corners mode: only pixels within the bands around a corner may start a
// move. The bands lie symmetric about Top, Bottom, Left and Right, but Bottom
// and Right are one past the monitor, so on the monitor they admit two rows
// at the top (Top, Top + 1) and one at the bottom (Bottom - 1), two columns
// at the left and one at the right. With the case table that leaves eight
// start pixels, three at the top-left corner and one at the bottom-right
// (the "corners:" rows of the decision's case table).
bool InCornerBands(TScreenPoint P, const TMonitorRect& r) {
  return (Near(P.Y, r.Top) || Near(P.Y, r.Bottom)) &&
         (Near(P.X, r.Left) || Near(P.X, r.Right));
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

bool FindJumpGoing(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners,
                   TScreenPoint& T) {
  if (InDeadZone(P)) return false;

  TMonitorRect r;
  if (!platform::GetMonitorInfoW(H, r)) return false;
  if (Corners && !InCornerBands(P, r)) return false;

  return PickJump(P, way, r, [&](std::int32_t x, std::int32_t y) {
    return TryTarget(x, y, H, T);
  });
}

bool FindJump(TScreenPoint P, TScreenPoint LastPos, TMonitorHandle H, bool Corners,
              TScreenPoint& T) {
  return FindJumpGoing(P, DirectionFrom(LastPos, P), H, Corners, T);
}

}  // namespace corvale
