#include "platform/x11/barrier_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "core/monitor_list.h"

namespace corvale::x11 {
namespace {

bool OnAMonitor(std::span<const TMonitorRect> monitors, TScreenPoint p) {
  return MonitorHolding(monitors, p) != monitors.size();
}

bool ShareAMonitor(std::span<const TMonitorRect> monitors, TScreenPoint a, TScreenPoint b) {
  return std::any_of(monitors.begin(), monitors.end(),
                     [&](const TMonitorRect& r) { return Contains(r, a) && Contains(r, b); });
}

// The server's own rule: two monitors hang together when their rectangles,
// edges included, meet (overlapping, sharing an edge or only a corner).
bool Meet(const TMonitorRect& a, const TMonitorRect& b) {
  return std::max(a.Left, b.Left) <= std::min(a.Right, b.Right) &&
         std::max(a.Top, b.Top) <= std::min(a.Bottom, b.Bottom);
}

// How safe it is to stretch a barrier over the neighbour pixel start,
// whose push would go to beyond: 2 when no pointer can stand on start,
// 1 when the desktop stops that push anyway (the barrier only reports it),
// 0 when the barrier would stop a push the desktop lets through.
int NeighbourSafety(std::span<const TMonitorRect> monitors, TScreenPoint start,
                    TScreenPoint beyond) {
  if (!OnAMonitor(monitors, start)) return 2;
  if (!OnAMonitor(monitors, beyond)) return 1;
  return 0;
}

}  // namespace

bool MonitorsHangTogether(std::span<const TMonitorRect> monitors) {
  const std::size_t n = monitors.size();
  if (n < 2) return true;
  auto* reached = static_cast<bool*>(std::calloc(n, sizeof(bool)));
  auto* order = static_cast<std::size_t*>(std::malloc(n * sizeof(std::size_t)));
  if (reached == nullptr || order == nullptr) {
    std::free(reached);
    std::free(order);
    return false;
  }
  // The monitors reached from the first, in the order reached. Each is
  // looked out from once, so the work stays within n * n meetings in any
  // order the monitors come (any client may define them).
  reached[0] = true;
  order[0] = 0;
  std::size_t count = 1;
  for (std::size_t next = 0; next < count; ++next) {
    const TMonitorRect& from = monitors[order[next]];
    for (std::size_t i = 0; i < n; ++i) {
      if (reached[i] || !Meet(monitors[i], from)) continue;
      reached[i] = true;
      order[count++] = i;
    }
  }
  std::free(order);
  std::free(reached);
  return count == n;
}

bool BarrierLineFor(const TCornerBarrier& barrier, std::span<const TMonitorRect> monitors,
                    TBarrierLine& line) {
  const TScreenPoint p = barrier.Pixel;
  const bool horizontal = barrier.Side == TEdgeSide::Top || barrier.Side == TEdgeSide::Bottom;
  // The step from a pixel across the side, and the grid line the side is:
  // the pixel's near border, or its far one for Right and Bottom. The
  // barrier lets through only the way back in.
  const TDirection out = Outward(barrier.Side);
  const std::uint32_t passes = PassBitOf({-out.X, -out.Y});
  if (horizontal) {
    const std::int32_t y = p.Y + (out.Y > 0);
    line = {0, y, 0, y, passes};
  } else {
    const std::int32_t x = p.X + (out.X > 0);
    line = {x, 0, x, 0, passes};
  }
  // The two neighbours along the side; of equally safe ones, the one off
  // the corner's own monitor, so that the barriers of two corners that
  // meet there come out as one line.
  int bestSafety = 0;
  bool bestOutward = false;
  std::int32_t bestAlong = 0;
  for (const std::int32_t step : {-1, 1}) {
    const TScreenPoint start = horizontal ? TScreenPoint{p.X + step, p.Y} : TScreenPoint{p.X, p.Y + step};
    const std::int32_t along = horizontal ? start.X : start.Y;
    if (along < 0) continue;  // XFixes reads a negative end as "no end"
    const int safety =
        NeighbourSafety(monitors, start, {start.X + out.X, start.Y + out.Y});
    const bool outward = !ShareAMonitor(monitors, p, start);
    if (safety > bestSafety || (safety == bestSafety && safety > 0 && outward && !bestOutward)) {
      bestSafety = safety;
      bestOutward = outward;
      bestAlong = along;
    }
  }
  if (bestSafety == 0) return false;
  const std::int32_t from = horizontal ? p.X : p.Y;
  const std::int32_t low = std::min(from, bestAlong), high = std::max(from, bestAlong);
  if (horizontal) {
    line.X1 = low;
    line.X2 = high;
  } else {
    line.Y1 = low;
    line.Y2 = high;
  }
  return line.X1 >= 0 && line.Y1 >= 0;
}

std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TMonitorRect> monitors, std::span<TBarrierLine> out) {
  if (!MonitorsHangTogether(monitors)) return 0;
  std::size_t count = 0;
  for (const TCornerBarrier& barrier : barriers) {
    if (count == out.size()) break;
    TBarrierLine line;
    if (!BarrierLineFor(barrier, monitors, line)) continue;
    const auto written = out.first(count);
    if (std::find(written.begin(), written.end(), line) != written.end()) continue;
    out[count++] = line;
  }
  return count;
}

}  // namespace corvale::x11
