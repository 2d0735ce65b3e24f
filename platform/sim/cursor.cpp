// The cursor of the simulated desktop: read and set through its fields,
// with switches that make either fail.
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::platform {

using sim::Desktop;

bool GetCursorPos(TScreenPoint& position) {
  ++Desktop.Calls.GetCursorPos;
  if (!Desktop.CursorReadable) return false;
  position = Desktop.Cursor;
  return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) {
  ++Desktop.Calls.SetCursorPos;
  if (!Desktop.CursorSettable) return false;
  Desktop.Cursor = {x, y};
  return true;
}

bool IsCursorShowing() {
  ++Desktop.Calls.IsCursorShowing;
  return Desktop.CursorShowing;
}

}  // namespace corvale::platform
