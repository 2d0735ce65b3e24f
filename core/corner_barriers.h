// Where pointer barriers let a push at a corner wake the tick at once.
//
// A desktop stops the pointer where a move would leave every monitor, and a
// poller only sees it stand there at its next sample. A barrier on the
// outward side of a corner pixel reports the push itself. Only corner
// pixels need one: from the middle of an edge the decision only ever moves
// straight across, where the desktop lets the pointer through by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/shared_types.h"

namespace corvale {

enum class TEdgeSide : std::uint8_t { Left, Top, Right, Bottom };

struct TCornerBarrier {
  TScreenPoint Pixel;  // a corner pixel of a monitor that can start a move
  TEdgeSide Side;      // the side of that pixel, facing out of its monitor
  friend bool operator==(const TCornerBarrier&, const TCornerBarrier&) = default;
};

// The one-pixel step out of a monitor through side.
constexpr TDirection Outward(TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return {-1, 0};
    case TEdgeSide::Top: return {0, -1};
    case TEdgeSide::Right: return {1, 0};
    case TEdgeSide::Bottom: return {0, 1};
  }
  return {};
}

// The directions a pointer barrier lets the pointer pass, as bits: XFixes
// and Mutter (Meta.BarrierDirection) number them alike.
inline constexpr std::uint32_t kPassPositiveX = 1;
inline constexpr std::uint32_t kPassPositiveY = 2;
inline constexpr std::uint32_t kPassNegativeX = 4;
inline constexpr std::uint32_t kPassNegativeY = 8;
inline constexpr std::uint32_t kPassAll = kPassPositiveX | kPassPositiveY | kPassNegativeX |
                                          kPassNegativeY;

// The bit of a one-pixel step along one axis.
constexpr std::uint32_t PassBitOf(TDirection step) {
  if (step.X != 0) return step.X > 0 ? kPassPositiveX : kPassNegativeX;
  if (step.Y != 0) return step.Y > 0 ? kPassPositiveY : kPassNegativeY;
  return 0;
}

// Four corners with two outward sides each; a one-column or one-row
// monitor has fewer corner pixels with more sides, never more in all.
inline constexpr std::size_t kMostCornerBarriersPerMonitor = 8;

// Writes the barriers the layout needs into out, at most out.size() of
// them, and returns how many it wrote. A side of a corner pixel gets one
// when the pixel straight beyond it lies on no monitor (the desktop would
// stop the pointer there) and a push through it would be answered yes by
// the edge decision (a target of that corner lies on another monitor).
std::size_t FindCornerBarriers(std::span<const TMonitorRect> monitors,
                               std::span<TCornerBarrier> out);

// Where a push out of the barrier's corner pixel through its side lands:
// the target the edge decision picks for a straight push that way, as the
// tick judges a push against that barrier. False when
// the decision says no (or no monitor holds the pixel). Reports of what
// Corvale does ask this, so they show the decision itself.
bool FindCornerTarget(std::span<const TMonitorRect> monitors, const TCornerBarrier& barrier,
                      TScreenPoint& target);

}  // namespace corvale
