/*
 * Groups monitors that face each other across a shared line into runs, and carries a position from
 * one side of a run to the other. RunOfSide grows a run from one monitor's side, as two bit sets
 * and their spans; FindSeamRuns calls it over the whole list and keeps each run once. MapAcross
 * scales a position between the two spans and picks the landing pixel. The bits are list indices,
 * so MapAcross needs the same list, in the same order, that the run was made from.
 */
#include "core/seam_runs.h"

namespace corvale {
namespace {

// Longer lists are cut to this length before any bit is touched, since shifting a 64-bit set by 64
// or more is undefined.
constexpr std::size_t kMostMembers = 64;  // one bit each in a run's member sets

// Rectangles without area never join a run, so each side's span is at least one pixel long and
// MapAcross never divides by zero.
bool IsEmpty(const TMonitorRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

struct TSpan {
  std::int64_t Lo, Hi;  // half-open, along the line
};

TSpan SpanAlong(const TMonitorRect& r, bool vertical) {
  return vertical ? TSpan{r.Top, r.Bottom} : TSpan{r.Left, r.Right};
}

// Spans that only touch do not overlap: for 0-1080 and 1080-2160 the test is 1080 < 1080, so
// monitors meeting at a corner alone stay apart.
bool Overlap(TSpan a, TSpan b) { return (a.Lo > b.Lo ? a.Lo : b.Lo) < (a.Hi < b.Hi ? a.Hi : b.Hi); }

bool EndsOn(const TMonitorRect& r, bool vertical, std::int64_t line) {
  return !IsEmpty(r) && (vertical ? r.Right : r.Bottom) == line;
}

bool StartsOn(const TMonitorRect& r, bool vertical, std::int64_t line) {
  return !IsEmpty(r) && (vertical ? r.Left : r.Top) == line;
}

bool Has(std::uint64_t set, std::size_t i) { return (set >> i) & 1; }

// Whether monitor m overlaps, along the line, any member of set.
bool MeetsAny(std::span<const TMonitorRect> monitors, std::uint64_t set, const TMonitorRect& m,
              bool vertical) {
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (Has(set, i) && Overlap(SpanAlong(monitors[i], vertical), SpanAlong(m, vertical))) return true;
  }
  return false;
}

// Gaps between members are covered too: 0-100 and 200-300 give 0-300. The first member sets both
// ends, because a starting 0 would be wrong for spans wholly above or below it.
TSpan SpanOfMembers(std::span<const TMonitorRect> monitors, std::uint64_t set, bool vertical) {
  TSpan span{0, 0};
  bool first = true;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (!Has(set, i)) continue;
    const TSpan s = SpanAlong(monitors[i], vertical);
    if (first || s.Lo < span.Lo) span.Lo = s.Lo;
    if (first || s.Hi > span.Hi) span.Hi = s.Hi;
    first = false;
  }
  return span;
}

}  // namespace

bool Scales(const TSeamRun& run) {
  return run.BeforeLo != run.AfterLo || run.BeforeHi != run.AfterHi;
}

bool RunOfSide(std::span<const TMonitorRect> monitors, std::size_t own, TEdgeSide side,
               TSeamRun& run) {
  if (monitors.size() > kMostMembers) monitors = monitors.first(kMostMembers);
  if (own >= monitors.size() || IsEmpty(monitors[own])) return false;
  const TMonitorRect& r = monitors[own];
  const bool vertical = side == TEdgeSide::Left || side == TEdgeSide::Right;
  const bool before = BeforeTheLine(side);
  const std::int64_t line = vertical ? (before ? r.Right : r.Left) : (before ? r.Bottom : r.Top);

  // Join, until nothing more joins, every monitor on one side of the line
  // that overlaps a member on the other.
  std::uint64_t ends = before ? std::uint64_t{1} << own : 0;
  std::uint64_t starts = before ? 0 : std::uint64_t{1} << own;
  // One pass is not enough when a monitor is listed before the one that links it. With C, B, A and
  // own = A, where C overlaps only B, the first pass takes B and the second takes C. Each further
  // pass needs a new bit, so the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
      if (Has(ends | starts, i)) continue;
      const TMonitorRect& m = monitors[i];
      if (EndsOn(m, vertical, line) && MeetsAny(monitors, starts, m, vertical)) {
        ends |= std::uint64_t{1} << i;
        grew = true;
      } else if (StartsOn(m, vertical, line) && MeetsAny(monitors, ends, m, vertical)) {
        starts |= std::uint64_t{1} << i;
        grew = true;
      }
    }
  }
  // Own's side always has a member, so this fails when nothing faces it; run is then left
  // untouched.
  if (ends == 0 || starts == 0) return false;
  const TSpan b = SpanOfMembers(monitors, ends, vertical), a = SpanOfMembers(monitors, starts, vertical);
  run = {vertical, static_cast<std::int32_t>(line), ends, starts, b.Lo, b.Hi, a.Lo, a.Hi};
  return true;
}

TScreenPoint MapAcross(const TSeamRun& run, std::span<const TMonitorRect> monitors,
                       bool fromBefore, std::int64_t s) {
  if (monitors.size() > kMostMembers) monitors = monitors.first(kMostMembers);
  const std::int64_t lo1 = fromBefore ? run.BeforeLo : run.AfterLo;
  const std::int64_t hi1 = fromBefore ? run.BeforeHi : run.AfterHi;
  const std::int64_t lo2 = fromBefore ? run.AfterLo : run.BeforeLo;
  const std::int64_t hi2 = fromBefore ? run.AfterHi : run.BeforeHi;
  if (s < lo1) s = lo1;
  // The last pixel is hi1 - 1, so with 2160 rows a position of 5000 counts as 2159 and maps to
  // 1079 of 1080.
  if (s > hi1 - 1) s = hi1 - 1;
  // Both factors are below 2^32, so their product fits in 64 unsigned bits.
  const std::uint64_t offset = static_cast<std::uint64_t>(s - lo1);
  const std::uint64_t len1 = static_cast<std::uint64_t>(hi1 - lo1);
  const std::uint64_t len2 = static_cast<std::uint64_t>(hi2 - lo2);
  // Multiplying first keeps the fraction until the end: 1001 * 1080 / 2160 gives 500. The offset
  // is below len1, so the result stays below hi2.
  const std::int64_t mapped = lo2 + static_cast<std::int64_t>(offset * len2 / len1);

  // The nearest pixel of a member of the far side, on a tie the smaller.
  const std::uint64_t far = fromBefore ? run.After : run.Before;
  // A distance of -1 means no member has been tried yet. With members at 0-100 and 200-300, a
  // mapped 150 is 51 from pixel 99 and 50 from pixel 200, so 200 wins.
  std::int64_t best = mapped, bestDistance = -1;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (!Has(far, i)) continue;
    const TSpan span = SpanAlong(monitors[i], run.Vertical);
    const std::int64_t pixel = mapped < span.Lo ? span.Lo : (mapped >= span.Hi ? span.Hi - 1 : mapped);
    const std::int64_t distance = pixel > mapped ? pixel - mapped : mapped - pixel;
    if (bestDistance < 0 || distance < bestDistance || (distance == bestDistance && pixel < best)) {
      best = pixel;
      bestDistance = distance;
    }
  }
  // Line itself is the first pixel after the seam and Line - 1 the last before it.
  const std::int32_t across = fromBefore ? run.Line : run.Line - 1;
  const std::int32_t along = static_cast<std::int32_t>(best);
  return run.Vertical ? TScreenPoint{across, along} : TScreenPoint{along, across};
}

std::size_t FindSeamRuns(std::span<const TMonitorRect> monitors, std::span<TSeamRun> out) {
  if (monitors.size() > kMostMembers) monitors = monitors.first(kMostMembers);
  // Every run has a member before its line, so right and bottom sides are enough to find them all.
  constexpr TEdgeSide kSides[] = {TEdgeSide::Right, TEdgeSide::Bottom};
  std::size_t count = 0;
  for (std::size_t own = 0; own < monitors.size(); ++own) {
    for (const TEdgeSide side : kSides) {
      TSeamRun run;
      if (!RunOfSide(monitors, own, side, run)) continue;
      // Each run once: from the first of its members before the line.
      const std::uint64_t earlier = (std::uint64_t{1} << own) - 1;
      // With members 0 and 2 before the line, own = 2 sees bit 0 among the earlier ones and skips
      // the run that own = 0 already gave.
      if ((run.Before & earlier) != 0) continue;
      if (count == out.size()) return count;
      out[count++] = run;
    }
  }
  return count;
}

}  // namespace corvale
