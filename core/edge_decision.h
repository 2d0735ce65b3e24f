// Decides whether the cursor stands on an edge of its monitor with another
// monitor just beyond it, and which pixel of that monitor it should go to.
#pragma once

#include <cstdint>

#include "core/corner_barriers.h"
#include "core/shared_types.h"

namespace corvale {

// Distance of every target beyond or along an edge, and half-width of the
// corner bands.
inline constexpr std::int32_t Margin = 1;

// A fixed strip of the virtual screen where no move is ever made, whatever
// the layout: X from -5 to -1 and Y from 1241 to 1271. It lies on the right
// column of a monitor left of the primary one, and keeps whatever sits
// against that edge at those rows (a scroll bar's arrow, a docked bar's
// button) reachable without the cursor being thrown onto the primary.
struct TDeadZone {
  std::int32_t Left, Top, Right, Bottom;  // all inclusive
};
inline constexpr TDeadZone DeadZone{-5, 1241, -1, 1271};

// True inside DeadZone: no move ever starts there.
bool InDeadZone(TScreenPoint P);

// Probes (x, y): succeeds, setting T, when a monitor other than H holds it.
bool TryTarget(std::int32_t x, std::int32_t y, TMonitorHandle H, TScreenPoint& T);

// The edge decision as the tick and a push ask it: yes with the target T,
// or no. P lies on monitor H; the pointer got there going way. Moves
// nothing itself.
bool FindJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners, TScreenPoint& T);

// With the word `nearest`: where FindJump says no, a push out through a
// side of H that faces another monitor elsewhere along its line lands on
// the nearest pixel of that monitor (core/facing_edges.h). The dead zone
// and the corners gate hold as for FindJump.
// through is the side of H the move leaves by.
bool FindNearestJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners,
                     TScreenPoint& T, TEdgeSide& through);

// With the word `scale`: a move out through a side that lies on a run of
// unequal spans (core/seam_runs.h) lands where the run maps it. tableT is
// the case table's own target when it answered yes: a diagonal one stands,
// a straight or sideways one is mapped; when it answered no (tableT null),
// a push through such a side is mapped, the dead parts of the seam
// included, a left or right side before a top or bottom one. The dead zone
// and the corners gate hold as for FindJump.
bool FindScaledJump(TScreenPoint P, TDirection way, TMonitorHandle H, bool Corners,
                    const TScreenPoint* tableT, TScreenPoint& T, TEdgeSide& through);

// With the word `scale`: the desktop itself carried the pointer over a
// seam, from `from` on another monitor to P on H, in one step. T is the
// mapped place of the pixel where the path left the first monitor, plus
// the motion made past the seam, kept on the monitor it lands on. False
// when the step crossed no run that scales, or the move would change
// nothing. The dead zone and the corners gate are those of the pixel left.
bool FindCrossingLanding(TScreenPoint from, TScreenPoint P, TMonitorHandle H, bool Corners,
                         TScreenPoint& T, TEdgeSide& through);

}  // namespace corvale
