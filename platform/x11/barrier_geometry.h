// From the corner pixels that need a pointer barrier, the facing runs
// `nearest` carries and the seam runs `scale` maps, to the lines the X
// server's XFixes barriers are made of. Plain arithmetic on the monitor
// list, with no X call, so a table of layouts can test it.
//
// XFixes barriers lie on the grid lines between pixels: a vertical one at
// x = X stands between columns X - 1 and X, a horizontal one at y = Y
// between rows Y - 1 and Y. Both ends are inclusive pixel rows or columns,
// and the server refuses a barrier whose ends coincide, so a barrier for
// one pixel is widened onto a neighbour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/corner_barriers.h"
#include "core/facing_edges.h"
#include "core/seam_runs.h"
#include "core/shared_types.h"

namespace corvale::x11 {

struct TBarrierLine {
  std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // ends inclusive, X1 <= X2, Y1 <= Y2
  std::uint32_t Passes = 0;                       // kPass* bits (core/corner_barriers.h)
  friend bool operator==(const TBarrierLine&, const TBarrierLine&) = default;
};

// Whether the server holds the pointer on the monitors: it lets it float
// off them when they do not all hang together (touching at an edge or a
// corner counts), and barriers would then stop it in mid-air. The server
// judges its CRTCs; RandR's monitors are those, or the user's splits of
// them, which hang together as the CRTCs they cover do.
bool MonitorsHangTogether(std::span<const TMonitorRect> monitors);

// The line for one corner barrier: two pixels long, on the corner pixel and
// the neighbour along the side from which no push the desktop would let
// through can start. False when neither neighbour is safe (that corner is
// then left to the poll) or the line would need a negative coordinate.
bool BarrierLineFor(const TCornerBarrier& barrier, std::span<const TMonitorRect> monitors,
                    TBarrierLine& line);

// The line for one facing run, on the grid line beyond its side, over the
// run's pixels: none of them has a monitor straight beyond, so the desktop
// stops every straight push there anyway and the barrier only reports it.
// A one-pixel run is widened as a corner's line is. False as for a corner.
bool RunLineFor(const TFacingRun& run, std::span<const TMonitorRect> monitors,
                TBarrierLine& line);

// The most facing runs a layout of this many monitors can have: a side
// splits into at most one run more than the stretches that cover it (two
// per monitor), and only the first kMostMonitorsJudged monitors have runs.
std::size_t MostFacingRuns(std::size_t monitors);

// The most seam runs a layout of this many monitors can have: each is
// found from its first member before the line, on that member's right or
// bottom side.
std::size_t MostSeamRuns(std::size_t monitors);

// The most lines the seam runs of a layout of this many monitors need: two
// per member of a run (one without `corners`), and a monitor is a member
// of at most one run per side.
std::size_t MostSeamLines(std::size_t monitors);

// The lines for one run `scale` maps, on the run's grid line: one over
// each member's span along it, on both sides, letting nothing through, so
// the desktop's own crossing anywhere on the run is stopped and reported
// and the push is judged instead. A member one pixel long is widened onto
// a neighbour where no crossing the desktop would let through is lost: one
// within another member's span, or one with no monitor on one side of the
// line. With neither, that member's line is left out and its pixel left
// to the ticks. Lines of one run that share a pixel become one. With
// `corners` (only pushes from the corner bands are carried) only each
// member's corner bands get lines, each stopping only the way out of that
// member, so the desktop's own crossing stands everywhere else. None for
// a run of equal spans. Writes at most out.size() (two per member are
// enough); returns how many.
std::size_t SeamLinesFor(const TSeamRun& run, std::span<const TMonitorRect> monitors, bool corners,
                         std::span<TBarrierLine> out);

// The lines for the whole layout, the corners', the facing runs' and the
// seam runs', each pixel once: lines on one grid line that let the same
// way through and share a pixel become one, and a seam run's line takes in
// every line on its grid line that it shares a pixel with, whatever that
// one lets through (nothing crosses a seam run but by a judged push; with
// `corners` they join only lines that let the same way through). None when
// the monitors do not hang together. Writes at most out.size(); returns
// how many.
std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TFacingRun> runs, std::span<const TSeamRun> seams,
                            bool corners, std::span<const TMonitorRect> monitors,
                            std::span<TBarrierLine> out);

// The same without `scale`.
std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TFacingRun> runs,
                            std::span<const TMonitorRect> monitors, std::span<TBarrierLine> out);

// The same for the corners alone, as without `nearest`.
std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TMonitorRect> monitors, std::span<TBarrierLine> out);

}  // namespace corvale::x11
