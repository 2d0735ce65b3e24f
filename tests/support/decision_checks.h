// What must hold for every answer of the edge decision, whatever the
// layout: shared by the random-layouts test and the decision fuzzer.
#pragma once

#include "core/edge_decision.h"
#include "core/shared_types.h"

namespace corvale {

// The outer ring of the monitor: the only pixels a move may start from.
inline bool OnOuterRing(TScreenPoint p, const TMonitorRect& r) {
  return p.X == r.Left || p.X == r.Right - 1 || p.Y == r.Top || p.Y == r.Bottom - 1;
}

// In corners mode a move starts only from these eight pixels.
inline bool IsCornersModeStartPixel(TScreenPoint p, const TMonitorRect& r) {
  const TScreenPoint eight[] = {{r.Left, r.Top},           {r.Left + 1, r.Top},
                                {r.Left, r.Top + 1},       {r.Right - 1, r.Top},
                                {r.Right - 1, r.Top + 1},  {r.Left, r.Bottom - 1},
                                {r.Left + 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}};
  for (const TScreenPoint& e : eight) {
    if (e == p) return true;
  }
  return false;
}

// Every target lies one pixel beyond an edge (or corner) of the monitor.
inline bool IsOnePixelBeyond(TScreenPoint t, const TMonitorRect& r) {
  const bool outside = t.X < r.Left || t.X >= r.Right || t.Y < r.Top || t.Y >= r.Bottom;
  const bool adjacent = t.X >= r.Left - 1 && t.X <= r.Right && t.Y >= r.Top - 1 && t.Y <= r.Bottom;
  return outside && adjacent;
}

}  // namespace corvale
