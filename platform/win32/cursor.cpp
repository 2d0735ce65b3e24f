// The cursor on the Win32 API. Positions are physical pixels because the
// program declares per-monitor DPI awareness.
#include <windows.h>

#include "core/platform_seam.h"

namespace corvale::platform {

// Fails on a desktop the process cannot read, such as the secure desktop
// while the workstation is locked.
bool GetCursorPos(TScreenPoint& position) {
  POINT p{};
  if (!::GetCursorPos(&p)) return false;
  position = {p.x, p.y};
  return true;
}

// Refused while a window of a higher integrity level (Task Manager run by
// an administrator, an installer) has the focus.
bool SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y) != FALSE; }

}  // namespace corvale::platform
