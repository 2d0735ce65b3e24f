// Where an edge of a monitor faces another monitor elsewhere along its
// line: the layout model behind the word `nearest`.
//
//   +----------+           A's right side faces B: B's left side lies on the
//   |          |           column just beyond A's last one, and they share
//   |    A     +------+    rows 200 to 1079. Above row 200, A's right column
//   |          |  B   |    has no monitor straight beyond it, so the desktop
//   +----------+      |    holds the pointer there; with `nearest` a push
//              +------+    there lands on the pixel of B's left column
//                          nearest to it, (1920, 200).
//
// Plain arithmetic on a monitor list, so the decision, the barrier
// planners and the reports of what Corvale does all read the same model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/corner_barriers.h"
#include "core/shared_types.h"

namespace corvale {

// The most monitors a decision looks at; a desktop with more is judged by
// its first ones. It bounds what a decision costs: one pass over at most
// this many rectangles, on the stack.
inline constexpr std::size_t kMostMonitorsJudged = 64;

// Whether side of own faces other: other's opposite side lies on the line
// one pixel beyond, and the two share at least one pixel of that line.
bool Faces(const TMonitorRect& own, TEdgeSide side, const TMonitorRect& other);

// The case table's own motion tests: P stands on that side's row or
// column of r and is not moving back into the monitor.
bool PushesThrough(TScreenPoint P, TDirection way, const TMonitorRect& r, TEdgeSide side);

// Whether P, on monitor own and reached going way, pushes out through any
// side of own (stands on that side's row or column and is not moving back
// in): only then can `nearest` carry it.
bool PushesThroughASide(TScreenPoint P, TDirection way, const TMonitorRect& own);

// The `nearest` target for P on monitor own, reached going way: among the
// sides of own that P is pushing through (on the top row and not moving
// down, and so on), the pixel of a facing monitor, on its facing column or
// row, nearest to P along the line. Ties go to the top or bottom side before
// the left or right, then to the smaller coordinate. through is the side
// of own it leaves by. False when P pushes through no side that faces a
// monitor.
bool NearestFacingPixel(TScreenPoint P, TDirection way, const TMonitorRect& own,
                        std::span<const TMonitorRect> monitors, TScreenPoint& target,
                        TEdgeSide& through);

// A stretch of one side of a monitor where `nearest` carries the pointer:
// the side faces a monitor, but no monitor lies straight beyond these
// pixels, so the desktop would hold the pointer there.
struct TFacingRun {
  std::size_t Monitor = 0;   // index into the monitor list
  TEdgeSide Side = TEdgeSide::Left;
  std::int32_t First = 0;    // rows (left, right) or columns (top, bottom), inclusive
  std::int32_t Last = 0;
  friend bool operator==(const TFacingRun&, const TFacingRun&) = default;
};

// The pixel of run's side at coordinate along (a row for a left or right
// side, a column for a top or bottom one).
TScreenPoint RunPixel(const TMonitorRect& own, TEdgeSide side, std::int32_t along);

// Writes every facing run of the layout into out, at most out.size(), and
// returns how many it wrote. Each run is as long as it can be. Pixels a
// monitor earlier in the list also holds are left to that monitor, as the
// desktop's own lookup judges them. Only the first kMostMonitorsJudged
// monitors are planned, as only they are judged.
std::size_t FindFacingRuns(std::span<const TMonitorRect> monitors, std::span<TFacingRun> out);

}  // namespace corvale
