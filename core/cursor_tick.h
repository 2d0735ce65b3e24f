// One timer tick: sample the cursor and carry it across a monitor border
// when the edge decision says so and the lag allows.
#pragma once

namespace corvale {

void CheckCursor();

}  // namespace corvale
