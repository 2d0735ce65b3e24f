// What the last reading of the pointer found, for the loop that decides
// whether the pointer rests.
#pragma once

#include "core/shared_types.h"

namespace corvale::x11 {

// The position the last GetCursorPos read; false when that read failed
// (the pointer was on another X screen, or no display is open).
bool LastPointerRead(TScreenPoint& position);

}  // namespace corvale::x11
