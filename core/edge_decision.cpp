#include "core/edge_decision.h"

#include "platform/platform_services.h"

namespace corvale {
namespace {

constexpr std::int32_t M = Margin;

bool InDeadZone(TScreenPoint P) {
  return P.X >= DeadZone.Left && P.X <= DeadZone.Right &&
         P.Y >= DeadZone.Top && P.Y <= DeadZone.Bottom;
}

bool Near(std::int32_t value, std::int32_t edge) {
  return edge - M <= value && value <= edge + M;
}

// Corners mode: only pixels within the bands around a corner may start a move.
bool InCornerBands(TScreenPoint P, const TMonitorRect& r) {
  return (Near(P.Y, r.Top) || Near(P.Y, r.Bottom)) &&
         (Near(P.X, r.Left) || Near(P.X, r.Right));
}

}  // namespace

bool TryTarget(std::int32_t x, std::int32_t y, TMonitorHandle H, TScreenPoint& T) {
  const TMonitorHandle found = platform::MonitorFromPoint({x, y});
  if (found == kNoMonitor || found == H) return false;
  T = {x, y};
  return true;
}

bool FindJump(TScreenPoint P, TScreenPoint LastPos, TMonitorHandle H, bool Corners,
              TScreenPoint& T) {
  if (InDeadZone(P)) return false;

  TMonitorRect r;
  if (!platform::GetMonitorInfoW(H, r)) return false;
  if (Corners && !InCornerBands(P, r)) return false;

  const std::int32_t X = P.X, Y = P.Y, LX = LastPos.X, LY = LastPos.Y;
  const std::int32_t left = r.Left, top = r.Top;
  const std::int32_t right = r.Right - 1, bottom = r.Bottom - 1;  // last column, last row
  auto Try = [&](std::int32_t x, std::int32_t y) { return TryTarget(x, y, H, T); };

  if (Y == top) {
    if (X == left) {                                    // top-left corner
      if (Try(left - M, top - M)) return true;          //   diagonal
      if (X <= LX && Try(left - M, top + M)) return true;  // sideways
      if (Y > LY) return false;
      return Try(left + M, top - M);                    //   upwards
    }
    if (X == right) {                                   // top-right corner
      if (Try(right + M, top - M)) return true;
      if (X >= LX && Try(right + M, top + M)) return true;
      if (Y > LY) return false;
      return Try(right - M, top - M);
    }
    if (Y > LY) return false;                           // top edge
    return Try(X, top - M);
  }

  if (Y == bottom) {
    if (X == left) {                                    // bottom-left corner
      if (Try(left - M, bottom + M)) return true;
      // Sideways on the bottom row itself, not one row inside as at the
      // other three corners: deliberate, and kept so.
      if (X <= LX && Try(left - M, bottom)) return true;
      if (Y < LY) return false;
      return Try(left + M, bottom + M);
    }
    if (X == right) {                                   // bottom-right corner
      if (Try(right + M, bottom + M)) return true;
      if (X >= LX && Try(right + M, bottom - M)) return true;
      if (Y < LY) return false;
      return Try(right - M, bottom + M);
    }
    if (Y < LY) return false;                           // bottom edge
    return Try(X, bottom + M);
  }

  if (X == right && X >= LX) return Try(right + M, Y);  // right edge
  if (X == left && X <= LX) return Try(left - M, Y);    // left edge
  return false;
}

}  // namespace corvale
