// Seams and their runs: the layout model behind the word `scale`.
//
//   +-----------+-------+    A 4K monitor of 2160 rows beside a 1080-row
//   |           |   B   |    one, tops aligned: the seam x = 3840, with one
//   |     A     |       |    run joining A's right side (rows 0-2159) and
//   |           +-------+    B's left side (rows 0-1079). A crossing from
//   |           |            A's row s lands on B's row floor(s * 1080 / 2160),
//   +-----------+            one from B's row t on A's row floor(t * 2160 / 1080).
//
// A seam is a straight grid line where sides of monitors meet: monitors
// whose Right (or Bottom) is the line lie before it, those whose Left (or
// Top) is the line after it. On one seam, monitors on opposite sides whose
// spans along the line overlap by at least one pixel are joined, and
// joined monitors form one run; each side of a run spans from its first
// member's first pixel to its last member's last. Plain arithmetic on a
// monitor list, in 64 bits, for the decision, the planners and the reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/corner_barriers.h"
#include "core/shared_types.h"

namespace corvale {

struct TSeamRun {
  bool Vertical = false;        // the line x = Line (else y = Line)
  std::int32_t Line = 0;
  std::uint64_t Before = 0;     // members before the line, as bits of their list index
  std::uint64_t After = 0;      // members after it
  std::int64_t BeforeLo = 0, BeforeHi = 0;  // each side's span along the line, half-open
  std::int64_t AfterLo = 0, AfterHi = 0;
  friend bool operator==(const TSeamRun&, const TSeamRun&) = default;
};

// Whether a crossing of the run lands anywhere but straight across: its
// two sides span different stretches of the line. A run of equal spans
// behaves as if there were no word at all.
bool Scales(const TSeamRun& run);

// The run that side of monitors[own] lies on; false when no monitor faces
// that side. Only the first 64 monitors of the list take part.
bool RunOfSide(std::span<const TMonitorRect> monitors, std::size_t own, TEdgeSide side,
               TSeamRun& run);

// Where a crossing of run from the side before the line (or after it, when
// fromBefore is false) at position s along the line lands on the other
// side: lo2 + floor((s - lo1) * len2 / len1), or where that falls in a gap
// between the members of the other side, the nearest pixel of one of them
// (the smaller coordinate on a tie). The pixel lies one pixel beyond the
// line, on a member of the other side.
TScreenPoint MapAcross(const TSeamRun& run, std::span<const TMonitorRect> monitors,
                       bool fromBefore, std::int64_t s);

// Whether monitors[own] lies before the line of a run through side.
constexpr bool BeforeTheLine(TEdgeSide side) {
  return side == TEdgeSide::Right || side == TEdgeSide::Bottom;
}

// Every run of the layout once, at most out.size() of them; returns how many.
std::size_t FindSeamRuns(std::span<const TMonitorRect> monitors, std::span<TSeamRun> out);

}  // namespace corvale
