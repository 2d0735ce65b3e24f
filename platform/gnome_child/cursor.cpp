// The cursor as the shell reports it. A move is not made here: the tick's
// report carries it to the answer, and the shell makes it after checking
// it; until the shell tells otherwise, the cursor is taken to stand where
// it was put.
#include "platform/gnome_child/told_state.h"
#include "core/platform_seam.h"

namespace corvale::platform {

using gnome::Told;

bool GetCursorPos(TScreenPoint& position) {
  if (!Told.PointerKnown) return false;
  position = Told.Pointer;
  return true;
}

bool IsCursorShowing() { return Told.CursorShown; }

bool SetCursorPos(std::int32_t x, std::int32_t y) {
  Told.Pointer = {x, y};
  Told.PointerKnown = true;
  return true;
}

}  // namespace corvale::platform
