#include "core/corner_barriers.h"

#include "core/edge_decision.h"
#include "core/jump_cases.h"

namespace corvale {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The first monitor holding the pixel, as the desktop's lookup answers.
std::size_t MonitorAt(std::span<const TMonitorRect> monitors, std::int32_t x, std::int32_t y) {
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (Contains(monitors[i], {x, y})) return i;
  }
  return kNone;
}

// The way out of a monitor through side.
TDirection Outward(TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return {-1, 0};
    case TEdgeSide::Top: return {0, -1};
    case TEdgeSide::Right: return {1, 0};
    case TEdgeSide::Bottom: return {0, 1};
  }
  return {};
}

// The pixel just beyond p through side.
TScreenPoint Step(TScreenPoint p, TEdgeSide side) {
  const TDirection way = Outward(side);
  return {p.X + way.X, p.Y + way.Y};
}

// The decision for a straight push out of corner through side, on the
// monitor own. The target lands in target when the answer is yes.
bool PushFindsTarget(std::span<const TMonitorRect> monitors, std::size_t own,
                     TScreenPoint corner, TEdgeSide side, TScreenPoint& target) {
  return PickJump(corner, Outward(side), monitors[own],
                  [&](std::int32_t x, std::int32_t y) {
                    const std::size_t found = MonitorAt(monitors, x, y);
                    if (found == kNone || found == own) return false;
                    target = {x, y};
                    return true;
                  });
}

}  // namespace

std::size_t FindCornerBarriers(std::span<const TMonitorRect> monitors,
                               std::span<TCornerBarrier> out) {
  constexpr TEdgeSide kSides[] = {TEdgeSide::Left, TEdgeSide::Top, TEdgeSide::Right,
                                  TEdgeSide::Bottom};
  std::size_t count = 0;
  for (std::size_t own = 0; own < monitors.size(); ++own) {
    const TMonitorRect& r = monitors[own];
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    const std::int32_t right = r.Right - 1, bottom = r.Bottom - 1;
    // A one-column or one-row monitor has fewer corner pixels than four.
    const TScreenPoint corners[] = {{r.Left, r.Top}, {right, r.Top}, {r.Left, bottom},
                                    {right, bottom}};
    for (std::size_t c = 0; c < 4; ++c) {
      const TScreenPoint corner = corners[c];
      bool seen = false;
      for (std::size_t earlier = 0; earlier < c; ++earlier) seen |= corners[earlier] == corner;
      if (seen || InDeadZone(corner)) continue;
      // Where monitors overlap, the pixel is judged on the first that holds
      // it, as the tick judges it.
      if (MonitorAt(monitors, corner.X, corner.Y) != own) continue;
      for (const TEdgeSide side : kSides) {
        const TScreenPoint beyond = Step(corner, side);
        if (MonitorAt(monitors, beyond.X, beyond.Y) != kNone) continue;
        TScreenPoint target;
        if (!PushFindsTarget(monitors, own, corner, side, target)) continue;
        if (count == out.size()) return count;
        out[count++] = {corner, side};
      }
    }
  }
  return count;
}

bool FindCornerTarget(std::span<const TMonitorRect> monitors, const TCornerBarrier& barrier,
                      TScreenPoint& target) {
  const std::size_t own = MonitorAt(monitors, barrier.Pixel.X, barrier.Pixel.Y);
  if (own == kNone) return false;
  return PushFindsTarget(monitors, own, barrier.Pixel, barrier.Side, target);
}

}  // namespace corvale
