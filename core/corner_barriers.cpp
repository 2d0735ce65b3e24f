#include "core/corner_barriers.h"

#include "core/jump_cases.h"
#include "core/monitor_list.h"

namespace corvale {
namespace {

// The pixel just beyond p through side.
TScreenPoint Step(TScreenPoint p, TEdgeSide side) {
  const TDirection way = Outward(side);
  return {p.X + way.X, p.Y + way.Y};
}

// The decision for a straight push out of corner through side, on the
// monitor own, asked as the tick asks it. Barriers stand for the layout
// alone: every corner pixel lies in the corner bands, so corners mode
// changes none of them. The target lands in target when the answer is yes.
bool PushFindsTarget(std::span<const TMonitorRect> monitors, std::size_t own,
                     TScreenPoint corner, TEdgeSide side, TScreenPoint& target) {
  return DecideJump(
      corner, Outward(side), /*corners=*/false,
      [&](TMonitorRect& r) {
        r = monitors[own];
        return true;
      },
      [&](std::int32_t x, std::int32_t y) {
        const std::size_t found = MonitorHolding(monitors, {x, y});
        if (found == monitors.size() || found == own) return false;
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
      if (seen) continue;
      // Where monitors overlap, the pixel is judged on the first that holds
      // it, as the tick judges it.
      if (MonitorHolding(monitors, corner) != own) continue;
      for (const TEdgeSide side : kSides) {
        const TScreenPoint beyond = Step(corner, side);
        if (MonitorHolding(monitors, beyond) != monitors.size()) continue;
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
  const std::size_t own = MonitorHolding(monitors, barrier.Pixel);
  if (own == monitors.size()) return false;
  return PushFindsTarget(monitors, own, barrier.Pixel, barrier.Side, target);
}

}  // namespace corvale
