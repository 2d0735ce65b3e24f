// What Corvale sees and does on a layout, as text: a picture of the
// monitors, one line per live corner with where a push there lands, and the
// words in effect. Pure: monitors and settings in, text out, so the report
// reads the same on every desktop that asks for it.
#pragma once

#include <span>
#include <string>

#include "core/core_state.h"
#include "core/shared_types.h"

namespace corvale::show {

// The monitor's name in the report: A, B, C ... in the order given.
char MonitorLetter(std::size_t index);

// The monitors scaled to fit 80 columns, each drawn as a box with its
// letter, the live corners marked with '*', then one line per monitor with
// its size and place.
std::string LayoutPicture(std::span<const TMonitorRect> monitors);

// One line per live corner, as the barrier planner finds them, each with
// the target the edge decision picks for a push there:
//   A top-right, pushed right -> C at 1920,-1
std::string CornerLines(std::span<const TMonitorRect> monitors);

// The settings as the words that ask for them, and what they mean.
std::string WordsInEffect(const TSettings& settings);

// The three parts together, under their headings; whose says where the
// words came from.
std::string ShowReport(std::span<const TMonitorRect> monitors, const TSettings& settings,
                       const char* whose);

}  // namespace corvale::show
