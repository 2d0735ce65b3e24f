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

// A program hides the cursor with ShowCursor(FALSE); Windows also
// suppresses it while touch or a pen drives the pointer. Either way the
// user is not steering a cursor they can see. A desktop that will not say
// (GetCursorInfo fails) is taken as showing it: a failed question never
// takes the help away.
bool IsCursorShowing() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetCursorInfo(&info)) return true;
  return (info.flags & CURSOR_SHOWING) != 0 && (info.flags & CURSOR_SUPPRESSED) == 0;
}

}  // namespace corvale::platform
