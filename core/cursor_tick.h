// One timer tick: sample the cursor and carry it across a monitor border
// when the edge decision says so and the lag allows.
#pragma once

#include <cstdint>

namespace corvale {

// Clock readings in days, as the lag is held. Readings start this many days
// in so that even the longest lag (2^31 ms, under 25 days) allows the first
// move, whose LastJump is 0.
inline constexpr double kClockOriginDays = 30.0;

double ReadClockDays();

void CheckCursor();

}  // namespace corvale
