#include "platform/x11/barrier_geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/jump_cases.h"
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

bool RunLineFor(const TFacingRun& run, std::span<const TMonitorRect> monitors,
                TBarrierLine& line) {
  if (run.Monitor >= monitors.size() || run.Last < run.First) return false;
  const TMonitorRect& own = monitors[run.Monitor];
  if (run.First == run.Last) {
    return BarrierLineFor({RunPixel(own, run.Side, run.First), run.Side}, monitors, line);
  }
  const TDirection out = Outward(run.Side);
  const std::uint32_t passes = PassBitOf({-out.X, -out.Y});
  switch (run.Side) {
    case TEdgeSide::Left: line = {own.Left, run.First, own.Left, run.Last, passes}; break;
    case TEdgeSide::Right: line = {own.Right, run.First, own.Right, run.Last, passes}; break;
    case TEdgeSide::Top: line = {run.First, own.Top, run.Last, own.Top, passes}; break;
    case TEdgeSide::Bottom: line = {run.First, own.Bottom, run.Last, own.Bottom, passes}; break;
  }
  return line.X1 >= 0 && line.Y1 >= 0;
}

std::size_t MostFacingRuns(std::size_t monitors) {
  const std::size_t judged = std::min(monitors, kMostMonitorsJudged);
  return judged * 4 * (2 * judged + 1);
}

namespace {

bool IsVerticalLine(const TBarrierLine& l) { return l.X1 == l.X2; }

// How lines on one grid line join: only those that let the same way
// through, or (for a seam run's line, which lets nothing through) any.
enum class TJoin { SameWay, AnyWay };

// Whether b can join a: the same grid line, the way through the join
// asks, and at least one pixel in common.
bool Overlap(const TBarrierLine& a, const TBarrierLine& b, TJoin join) {
  if (join == TJoin::SameWay && a.Passes != b.Passes) return false;
  if (IsVerticalLine(a) != IsVerticalLine(b)) return false;
  if (IsVerticalLine(a)) return a.X1 == b.X1 && b.Y1 <= a.Y2 && a.Y1 <= b.Y2;
  return a.Y1 == b.Y1 && b.X1 <= a.X2 && a.X1 <= b.X2;
}

void Join(TBarrierLine& a, const TBarrierLine& b) {
  a.Passes &= b.Passes;
  a.X1 = std::min(a.X1, b.X1);
  a.Y1 = std::min(a.Y1, b.Y1);
  a.X2 = std::max(a.X2, b.X2);
  a.Y2 = std::max(a.Y2, b.Y2);
}

// Adds line to the count lines written: the first one it overlaps takes it
// in, and then every other one that the grown line now overlaps, so each
// pixel of a grid line ends up in one line. The order of the others is
// kept. Joined lines let through only what both did. Returns the new count.
std::size_t AddLine(const TBarrierLine& line, std::span<TBarrierLine> out, std::size_t count,
                    TJoin join = TJoin::SameWay) {
  std::size_t into = 0;
  while (into < count && !Overlap(out[into], line, join)) ++into;
  if (into == count) {
    if (count < out.size()) out[count++] = line;
    return count;
  }
  Join(out[into], line);
  for (std::size_t i = 0; i < count;) {
    if (i == into || !Overlap(out[into], out[i], join)) {
      ++i;
      continue;
    }
    Join(out[into], out[i]);
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(i + 1),
              out.begin() + static_cast<std::ptrdiff_t>(count),
              out.begin() + static_cast<std::ptrdiff_t>(i));
    --count;
    if (i < into) --into;
    i = 0;
  }
  return count;
}

}  // namespace

std::size_t MostSeamRuns(std::size_t monitors) {
  return 2 * std::min(monitors, kMostMonitorsJudged);
}

std::size_t MostSeamLines(std::size_t monitors) {
  return 8 * std::min(monitors, kMostMonitorsJudged);
}

namespace {

// A pixel pair across a seam's grid line, at a place along it.
struct TPairAcross {
  TScreenPoint Before, After;
};

TPairAcross PairAt(const TSeamRun& run, std::int64_t along) {
  const auto a = static_cast<std::int32_t>(along);
  if (run.Vertical) return {{run.Line - 1, a}, {run.Line, a}};
  return {{a, run.Line - 1}, {a, run.Line}};
}

bool InSpanOf(const TMonitorRect& m, bool vertical, std::int64_t along) {
  return vertical ? m.Top <= along && along < m.Bottom : m.Left <= along && along < m.Right;
}

// A run's members are bits of their list index.
constexpr std::size_t kMostSeamMembers = 64;

bool Member(const TSeamRun& run, std::size_t i) {
  return i < kMostSeamMembers && (((run.Before | run.After) >> i) & 1) != 0;
}

// Whether a line that lets nothing through may cover the pair at along:
// it lies on the run (its crossing is judged instead), or the desktop
// lets no crossing through there anyway.
bool SafeToBlock(const TSeamRun& run, std::span<const TMonitorRect> monitors, std::int64_t along) {
  if (along < 0) return false;  // XFixes reads a negative end as "no end"
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (Member(run, i) && InSpanOf(monitors[i], run.Vertical, along)) return true;
  }
  const TPairAcross pair = PairAt(run, along);
  return !OnAMonitor(monitors, pair.Before) || !OnAMonitor(monitors, pair.After);
}

// With `corners`, the member's own stretches of its corner bands along the
// line, each stopping only the way out of it: elsewhere the push is not
// carried, so the desktop's own crossing must stand.
std::size_t CornerBandLines(const TSeamRun& run, std::span<const TMonitorRect> monitors,
                            std::size_t member, std::span<TBarrierLine> out, std::size_t count) {
  const TMonitorRect& m = monitors[member];
  const bool before = ((run.Before >> member) & 1) != 0;
  // The way back in, towards the member, is let through.
  const std::int32_t in = before ? -1 : 1;
  const std::uint32_t passes = PassBitOf(run.Vertical ? TDirection{in, 0} : TDirection{0, in});
  const std::int32_t first = run.Vertical ? m.Top : m.Left;
  const std::int32_t last = (run.Vertical ? m.Bottom : m.Right) - 1;
  const auto pixelAt = [&](std::int32_t along) {
    const TPairAcross pair = PairAt(run, along);
    return before ? pair.Before : pair.After;
  };
  for (std::int32_t along = first; along <= last;) {
    if (!InCornerBands(pixelAt(along), m)) {
      ++along;
      continue;
    }
    std::int32_t lo = along, hi = along;
    while (hi < last && InCornerBands(pixelAt(hi + 1), m)) ++hi;
    along = hi + 1;
    if (lo == hi) {
      // Widened only onto a pixel where the desktop lets nothing across.
      const auto crossesNothing = [&](std::int64_t a) {
        if (a < 0) return false;
        const TPairAcross pair = PairAt(run, a);
        return !OnAMonitor(monitors, pair.Before) || !OnAMonitor(monitors, pair.After);
      };
      if (crossesNothing(std::int64_t{lo} - 1)) {
        --lo;
      } else if (crossesNothing(std::int64_t{hi} + 1)) {
        ++hi;
      } else {
        continue;
      }
    }
    if (lo < 0) continue;
    const TBarrierLine line = run.Vertical ? TBarrierLine{run.Line, lo, run.Line, hi, passes}
                                           : TBarrierLine{lo, run.Line, hi, run.Line, passes};
    count = AddLine(line, out, count);
  }
  return count;
}

}  // namespace

std::size_t SeamLinesFor(const TSeamRun& run, std::span<const TMonitorRect> monitors, bool corners,
                         std::span<TBarrierLine> out) {
  if (!Scales(run) || run.Line < 0) return 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (!Member(run, i)) continue;
    if (corners) {
      count = CornerBandLines(run, monitors, i, out, count);
      continue;
    }
    const TMonitorRect& m = monitors[i];
    std::int32_t lo = run.Vertical ? m.Top : m.Left;
    std::int32_t hi = (run.Vertical ? m.Bottom : m.Right) - 1;
    if (hi < lo) continue;
    if (lo == hi) {
      if (SafeToBlock(run, monitors, std::int64_t{lo} - 1)) {
        --lo;
      } else if (SafeToBlock(run, monitors, std::int64_t{hi} + 1)) {
        ++hi;
      } else {
        continue;
      }
    }
    if (lo < 0) continue;
    const TBarrierLine line = run.Vertical ? TBarrierLine{run.Line, lo, run.Line, hi, 0}
                                           : TBarrierLine{lo, run.Line, hi, run.Line, 0};
    count = AddLine(line, out, count, TJoin::AnyWay);
  }
  return count;
}

std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TFacingRun> runs, std::span<const TSeamRun> seams,
                            bool corners, std::span<const TMonitorRect> monitors,
                            std::span<TBarrierLine> out) {
  if (!MonitorsHangTogether(monitors)) return 0;
  std::size_t count = 0;
  for (const TCornerBarrier& barrier : barriers) {
    TBarrierLine line;
    if (BarrierLineFor(barrier, monitors, line)) count = AddLine(line, out, count);
  }
  for (const TFacingRun& run : runs) {
    TBarrierLine line;
    if (RunLineFor(run, monitors, line)) count = AddLine(line, out, count);
  }
  for (const TSeamRun& seam : seams) {
    TBarrierLine lines[2 * kMostSeamMembers];  // at most two per member
    const std::size_t n = SeamLinesFor(seam, monitors, corners, lines);
    for (std::size_t i = 0; i < n; ++i) {
      count = AddLine(lines[i], out, count, corners ? TJoin::SameWay : TJoin::AnyWay);
    }
  }
  return count;
}

std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TFacingRun> runs,
                            std::span<const TMonitorRect> monitors, std::span<TBarrierLine> out) {
  return BarrierLinesFor(barriers, runs, {}, false, monitors, out);
}

std::size_t BarrierLinesFor(std::span<const TCornerBarrier> barriers,
                            std::span<const TMonitorRect> monitors, std::span<TBarrierLine> out) {
  return BarrierLinesFor(barriers, {}, monitors, out);
}

}  // namespace corvale::x11
