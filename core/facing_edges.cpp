#include "core/facing_edges.h"

#include "core/monitor_list.h"

namespace corvale {
namespace {

constexpr TEdgeSide kSides[] = {TEdgeSide::Top, TEdgeSide::Bottom, TEdgeSide::Left,
                                TEdgeSide::Right};

bool IsEmpty(const TMonitorRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool IsVertical(TEdgeSide side) { return side == TEdgeSide::Left || side == TEdgeSide::Right; }

// The pixels of a side, as a half-open span of coordinates along its line.
struct TSpan {
  std::int64_t Lo, Hi;
};

TSpan SpanOf(const TMonitorRect& r, TEdgeSide side) {
  return IsVertical(side) ? TSpan{r.Top, r.Bottom} : TSpan{r.Left, r.Right};
}

// Where a side meets the line beyond it: the monitor's own line is the
// grid line on its border (Left, Top, Right or Bottom), and a facing
// monitor's opposite side lies on the same grid line.
std::int64_t BorderOf(const TMonitorRect& r, TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return r.Left;
    case TEdgeSide::Top: return r.Top;
    case TEdgeSide::Right: return r.Right;
    case TEdgeSide::Bottom: return r.Bottom;
  }
  return 0;
}

TEdgeSide Opposite(TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return TEdgeSide::Right;
    case TEdgeSide::Top: return TEdgeSide::Bottom;
    case TEdgeSide::Right: return TEdgeSide::Left;
    case TEdgeSide::Bottom: return TEdgeSide::Top;
  }
  return side;
}

std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// A candidate landing and what ranks it: nearest first, then the top or
// bottom side before the left or right, then the smaller coordinate.
struct TCandidate {
  std::int64_t Distance;
  int Rank;
  TScreenPoint Pixel;
};

bool Better(const TCandidate& a, const TCandidate& b) {
  if (a.Distance != b.Distance) return a.Distance < b.Distance;
  if (a.Rank != b.Rank) return a.Rank < b.Rank;
  if (a.Pixel.X != b.Pixel.X) return a.Pixel.X < b.Pixel.X;
  return a.Pixel.Y < b.Pixel.Y;
}

// A stretch of a side that is no part of a run.
struct TCover {
  std::int64_t Lo, Hi;  // half-open, along the line
};

}  // namespace

bool PushesThrough(TScreenPoint P, TDirection way, const TMonitorRect& r, TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Top: return P.Y == r.Top && way.Y <= 0;
    case TEdgeSide::Bottom: return P.Y == r.Bottom - 1 && way.Y >= 0;
    case TEdgeSide::Left: return P.X == r.Left && way.X <= 0;
    case TEdgeSide::Right: return P.X == r.Right - 1 && way.X >= 0;
  }
  return false;
}

bool PushesThroughASide(TScreenPoint P, TDirection way, const TMonitorRect& own) {
  for (const TEdgeSide side : kSides) {
    if (PushesThrough(P, way, own, side)) return true;
  }
  return false;
}

bool Faces(const TMonitorRect& own, TEdgeSide side, const TMonitorRect& other) {
  if (IsEmpty(own) || IsEmpty(other)) return false;
  if (BorderOf(other, Opposite(side)) != BorderOf(own, side)) return false;
  const TSpan a = SpanOf(own, side), b = SpanOf(other, side);
  return (a.Lo > b.Lo ? a.Lo : b.Lo) < (a.Hi < b.Hi ? a.Hi : b.Hi);
}

TScreenPoint RunPixel(const TMonitorRect& own, TEdgeSide side, std::int32_t along) {
  switch (side) {
    case TEdgeSide::Left: return {own.Left, along};
    case TEdgeSide::Top: return {along, own.Top};
    case TEdgeSide::Right: return {own.Right - 1, along};
    case TEdgeSide::Bottom: return {along, own.Bottom - 1};
  }
  return {};
}

bool NearestFacingPixel(TScreenPoint P, TDirection way, const TMonitorRect& own,
                        std::span<const TMonitorRect> monitors, TScreenPoint& target,
                        TEdgeSide& through) {
  if (monitors.size() > kMostMonitorsJudged) monitors = monitors.first(kMostMonitorsJudged);
  bool found = false;
  TCandidate best{};
  TEdgeSide bestSide = TEdgeSide::Top;
  for (const TEdgeSide side : kSides) {
    if (!PushesThrough(P, way, own, side)) continue;
    const bool vertical = IsVertical(side);
    const std::int64_t at = vertical ? P.Y : P.X;
    for (const TMonitorRect& other : monitors) {
      if (!Faces(own, side, other)) continue;
      const TSpan span = SpanOf(other, side);
      const std::int64_t along = Clamp(at, span.Lo, span.Hi - 1);
      // On the facing monitor's own column or row, on the line beyond.
      const TScreenPoint pixel = RunPixel(other, Opposite(side), static_cast<std::int32_t>(along));
      const TCandidate candidate{along > at ? along - at : at - along, vertical ? 1 : 0, pixel};
      if (!found || Better(candidate, best)) {
        best = candidate;
        bestSide = side;
      }
      found = true;
    }
  }
  if (found) {
    target = best.Pixel;
    through = bestSide;
  }
  return found;
}

std::size_t FindFacingRuns(std::span<const TMonitorRect> monitors, std::span<TFacingRun> out) {
  if (monitors.size() > kMostMonitorsJudged) monitors = monitors.first(kMostMonitorsJudged);
  std::size_t count = 0;
  for (std::size_t own = 0; own < monitors.size(); ++own) {
    const TMonitorRect& r = monitors[own];
    if (IsEmpty(r)) continue;
    bool faced[4] = {};
    for (std::size_t s = 0; s < 4; ++s) {
      for (const TMonitorRect& other : monitors) faced[s] = faced[s] || Faces(r, kSides[s], other);
    }
    if (!faced[0] && !faced[1] && !faced[2] && !faced[3]) continue;
    for (std::size_t s = 0; s < 4; ++s) {
      const TEdgeSide side = kSides[s];
      // A straight push out of a corner pixel also pushes through the
      // corner's other side, which the motion tests count as not moving
      // back in: at the ends of a side that faces nothing, the push is
      // carried when that other side faces a monitor.
      const bool vertical = IsVertical(side);
      const bool firstEndFaced = faced[vertical ? 0 : 2];  // top, or left
      const bool lastEndFaced = faced[vertical ? 1 : 3];   // bottom, or right
      if (!faced[s] && !firstEndFaced && !lastEndFaced) continue;

      // What is no part of a run, as spans along the line: the side's
      // pixels an earlier monitor holds, and those with a monitor straight
      // beyond them (the desktop lets the pointer through there itself).
      const TScreenPoint first = RunPixel(r, side, vertical ? r.Top : r.Left);
      const TDirection out1 = Outward(side);
      const std::int64_t sideLine = vertical ? first.X : first.Y;
      const std::int64_t beyondLine = sideLine + (vertical ? out1.X : out1.Y);
      TCover covers[2 * kMostMonitorsJudged];
      std::size_t coverCount = 0;
      for (std::size_t m = 0; m < monitors.size(); ++m) {
        const TMonitorRect& other = monitors[m];
        if (IsEmpty(other)) continue;
        const TSpan across = vertical ? TSpan{other.Left, other.Right} : TSpan{other.Top, other.Bottom};
        const TSpan span = SpanOf(other, side);
        if (across.Lo <= beyondLine && beyondLine < across.Hi) covers[coverCount++] = {span.Lo, span.Hi};
        if (m < own && across.Lo <= sideLine && sideLine < across.Hi) {
          covers[coverCount++] = {span.Lo, span.Hi};
        }
      }

      // Walk the side from its first pixel, skipping covered stretches.
      const TSpan whole = SpanOf(r, side);
      std::int64_t at = whole.Lo;
      while (at < whole.Hi) {
        std::int64_t coveredTo = at;
        for (std::size_t c = 0; c < coverCount; ++c) {
          if (covers[c].Lo <= at && at < covers[c].Hi && covers[c].Hi > coveredTo) {
            coveredTo = covers[c].Hi;
          }
        }
        if (coveredTo > at) {
          at = coveredTo;
          continue;
        }
        std::int64_t end = whole.Hi;  // the next covered pixel, or the side's end
        for (std::size_t c = 0; c < coverCount; ++c) {
          if (covers[c].Lo > at && covers[c].Lo < end) end = covers[c].Lo;
        }
        TSpan run{at, end};
        if (!faced[s]) {
          // Only the side's end pixels can be carried, through the other side.
          const bool first = at == whole.Lo && firstEndFaced;
          const bool last = end == whole.Hi && lastEndFaced;
          if (first && !last) run.Hi = at + 1;
          if (last && !first) run.Lo = end - 1;
          if (first && last && end - at > 2) {
            if (count == out.size()) return count;
            out[count++] = {own, side, static_cast<std::int32_t>(at), static_cast<std::int32_t>(at)};
            run.Lo = end - 1;
          }
          if (!first && !last) run.Hi = run.Lo;  // nothing
        }
        if (run.Hi > run.Lo) {
          if (count == out.size()) return count;
          out[count++] = {own, side, static_cast<std::int32_t>(run.Lo),
                          static_cast<std::int32_t>(run.Hi - 1)};
        }
        at = end;
      }
    }
  }
  return count;
}

}  // namespace corvale
