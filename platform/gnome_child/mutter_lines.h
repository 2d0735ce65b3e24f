// From the corner pixels and the stretches of edges that need a pointer
// barrier to the lines Mutter's barriers (Meta.Barrier) are made of. Plain arithmetic, with no request
// or answer around it, so a table of pixels can test it.
//
// Mutter's lines lie on the pixel borders, ends inclusive, and are met by
// the pointer's fractional position. A line covering the corner pixel's
// whole row (or column) runs from its near border to its far one, py to
// py + 1; that also touches the first border of the next pixel, and a push
// there the decision leaves alone is let through by the extension. A line
// ending on the corner's near border (py - 1 to py) would stop only a
// pointer exactly on it, not one inside the pixel.
#pragma once

#include <cstdint>

#include "core/corner_barriers.h"
#include "core/facing_edges.h"
#include "core/shared_types.h"

namespace corvale::gnome {

struct TMutterLine {
  std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::uint32_t Directions = 0;  // let through: kPass* bits (core/corner_barriers.h)
  friend bool operator==(const TMutterLine&, const TMutterLine&) = default;
};

// Everything but the motion out of the monitor through that side. Mutter
// stops a motion if any of its directions is missing, so the directions
// along the barrier must stay in.
std::uint32_t DirectionsLetThrough(TEdgeSide side);

// The line for one corner barrier: on the border beyond the pixel, across
// the whole pixel.
TMutterLine MutterLine(const TCornerBarrier& barrier);

// The line for a stretch of side of monitor own that `nearest` carries: on
// the border beyond it, from its first pixel's near border to its last
// pixel's far one, as the corner lines of its end pixels would run.
TMutterLine MutterLine(const TMonitorRect& own, const TFacingRun& run);

// The line along the whole of side of monitor own, as the stretch from
// its first pixel to its last would run: with `scale`, a side on a run of
// a seam whose pushes are all judged.
TMutterLine WholeSideLine(const TMonitorRect& own, TEdgeSide side);

// Whether line inner lies on outer and holds the same pushes, so that a
// barrier for outer already does inner's work.
bool LiesWithin(const TMutterLine& inner, const TMutterLine& outer);

}  // namespace corvale::gnome
