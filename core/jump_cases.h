// The case table of the edge decision on its own: which targets to try, in
// which order, for a pixel on a monitor's edge, given which way the pointer
// went to get there. Whether a target lies on another monitor is the
// caller's probe, so the tick (asking the desktop) and the barrier planner
// (asking a monitor list) decide by the very same table.
#pragma once

#include <cstdint>

#include "core/edge_decision.h"
#include "core/shared_types.h"

namespace corvale {

// P lies on the monitor r and the pointer got there going way (all zero for
// a pointer that did not move); TryAt(x, y) answers whether another monitor
// holds (x, y), and remembers it as the target when it does. True when one
// did.
template <class Probe>
bool PickJump(TScreenPoint P, TDirection way, const TMonitorRect& r, Probe&& TryAt) {
  constexpr std::int32_t M = Margin;
  const std::int32_t X = P.X, Y = P.Y;
  const bool notRight = way.X <= 0, notLeft = way.X >= 0;  // still counts as both
  const bool down = way.Y > 0, up = way.Y < 0;
  const std::int32_t left = r.Left, top = r.Top;
  const std::int32_t right = r.Right - 1, bottom = r.Bottom - 1;  // last column, last row

  if (Y == top) {
    if (X == left) {                                        // top-left corner
      if (TryAt(left - M, top - M)) return true;               //   diagonal
      if (notRight && TryAt(left - M, top + M)) return true;   //   sideways
      if (down) return false;
      return TryAt(left + M, top - M);                         //   upwards
    }
    if (X == right) {                                       // top-right corner
      if (TryAt(right + M, top - M)) return true;
      if (notLeft && TryAt(right + M, top + M)) return true;
      if (down) return false;
      return TryAt(right - M, top - M);
    }
    if (down) return false;                                 // top edge
    return TryAt(X, top - M);
  }

  if (Y == bottom) {
    if (X == left) {                                        // bottom-left corner
      if (TryAt(left - M, bottom + M)) return true;
      // Sideways on the bottom row itself, not one row inside as at the
      // other three corners: a left neighbour one row shorter is not
      // reached from here, as a right one is from the bottom-right ("short
      // neighbours" rows of the decision's case table).
      if (notRight && TryAt(left - M, bottom)) return true;
      if (up) return false;
      return TryAt(left + M, bottom + M);
    }
    if (X == right) {                                       // bottom-right corner
      if (TryAt(right + M, bottom + M)) return true;
      if (notLeft && TryAt(right + M, bottom - M)) return true;
      if (up) return false;
      return TryAt(right - M, bottom + M);
    }
    if (up) return false;                                   // bottom edge
    return TryAt(X, bottom + M);
  }

  if (X == right && notLeft) return TryAt(right + M, Y);    // right edge
  if (X == left && notRight) return TryAt(left - M, Y);     // left edge
  return false;
}

}  // namespace corvale
