// What Corvale sees and does on a layout, as text: a picture of the
// monitors, one line per live corner with where a push there lands, with
// `nearest` one line per stretch of an edge it carries, with `scale` one
// line per seam run, and the words in effect. Pure: monitors and settings
// in, text out.
#pragma once

#include <cstddef>
#include <span>

#include "core/core_state.h"
#include "core/growable_array.h"
#include "core/shared_types.h"

namespace corvale::show {

// Text that grows as it is written. Should memory run out, the text just
// stops growing.
class TText {
 public:
  __attribute__((format(printf, 2, 3))) void Add(const char* format, ...);
  // Every Add that wrote ended the text with a NUL.
  const char* Data() const { return text_.Size() > 0 ? text_.Data() : ""; }

 private:
  TGrowableArray<char> text_;
};

// The monitor's name in the report: A, B, C ... in the order given.
char MonitorLetter(std::size_t index);

// The monitors scaled to fit 60 columns and 20 rows (flat ones stretch it
// to at most 60 rows), each drawn as a box with its letter, the live
// corners marked with '*', then one line per monitor with its size and
// place.
void LayoutPicture(std::span<const TMonitorRect> monitors, TText& out);

// One line per live corner, as the barrier planner finds them, each with
// the target the edge decision picks for a push there:
//   A top-right, pushed right -> C at 1920,-1
void CornerLines(std::span<const TMonitorRect> monitors, TText& out);

// The same under settings: with `scale`, a straight or sideways move out
// through a side on a seam run that maps shows its mapped target.
void CornerLines(std::span<const TMonitorRect> monitors, const TSettings& settings, TText& out);

// One line per stretch of an edge that `nearest` carries, with where a
// straight push out of it lands, the same for the whole stretch:
//   A right side, rows 0-199, pushed right -> B at 1920,200
// Pixels the case table carries itself are live corners, not listed here;
// with `corners`, only the corner bands' pixels are carried; with `scale`,
// sides on a seam run that maps are scale's, not listed here.
void NearestLines(std::span<const TMonitorRect> monitors, const TSettings& settings, TText& out);

// One line per seam run, both sides with their spans along the seam, and
// the ratio a crossing from the first to the second is scaled by:
//   A right side, rows 0-2159 -> B left side, rows 0-1079 (x0.5)
// A side of more than one monitor names them all (B+C). A run of equal
// spans is listed too, as crossed straight across.
void ScaleLines(std::span<const TMonitorRect> monitors, TText& out);

// The settings as the words that ask for them, and what they mean.
void WordsInEffect(const TSettings& settings, TText& out);

// The three parts together, under their headings; whose says where the
// words came from.
void ShowReport(std::span<const TMonitorRect> monitors, const TSettings& settings,
                const char* whose, TText& out);

}  // namespace corvale::show
