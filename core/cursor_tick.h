// One timer tick: sample the cursor and carry it across a monitor border
// when the edge decision says so and the lag allows.
#pragma once

#include "core/shared_types.h"

namespace corvale {

// What one tick did, for the loops that pace themselves by it.
struct TTickReport {
  bool PointerRead = false;  // the desktop gave the cursor's position
  TScreenPoint Pointer;      // that position, when it did
  bool Moved = false;        // the cursor was moved to Target
  bool MoveWaits = false;    // a move to Target was found, and the lag held it back
  TScreenPoint Target;       // where the decision sent the cursor, when it did
};

TTickReport CheckCursor();

// A push against a pointer barrier, which holds the cursor where it stands:
// the tick judges it as if the previous sample had been from, the pixel the
// push came from, instead of one taken whenever the last tick ran.
TTickReport CheckCursorPushedFrom(TScreenPoint from);

}  // namespace corvale
