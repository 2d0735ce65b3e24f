// The edge decision whoever asks it: which targets to try, in which order,
// for a pixel on a monitor's edge, given which way the pointer went to get
// there, and the checks before them. Where the monitors come from is the
// caller's, so the tick (asking the desktop) and the barrier planner and
// --show's report (asking a monitor list) decide by the very same code.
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

// Corners mode: only pixels within the bands around a corner may start a
// move. The bands lie symmetric about Top, Bottom, Left and Right, but Bottom
// and Right are one past the monitor, so on the monitor they admit two rows
// at the top (Top, Top + 1) and one at the bottom (Bottom - 1), two columns
// at the left and one at the right. With the case table that leaves eight
// start pixels, three at the top-left corner and one at the bottom-right
// (the "corners:" rows of the decision's case table).
inline bool InCornerBands(TScreenPoint P, const TMonitorRect& r) {
  auto near = [](std::int32_t value, std::int32_t edge) {
    return edge - Margin <= value && value <= edge + Margin;
  };
  return (near(P.Y, r.Top) || near(P.Y, r.Bottom)) && (near(P.X, r.Left) || near(P.X, r.Right));
}

// The whole decision: no move from the dead zone (asking nothing of the
// desktop there), in corners mode none from outside the corner bands, then
// the case table. OwnRect(r) fills r with P's monitor and answers false
// when it cannot; TryAt is PickJump's probe.
template <class OwnRect, class Probe>
bool DecideJump(TScreenPoint P, TDirection way, bool corners, OwnRect&& ownRect, Probe&& TryAt) {
  if (InDeadZone(P)) return false;
  TMonitorRect r;
  if (!ownRect(r)) return false;
  if (corners && !InCornerBands(P, r)) return false;
  return PickJump(P, way, r, TryAt);
}

}  // namespace corvale
