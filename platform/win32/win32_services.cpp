// The six platform operations on the Win32 API. Coordinates are physical
// pixels because the program declares per-monitor DPI awareness.
#include <windows.h>

#include "platform/platform_services.h"

namespace corvale::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
static_assert(sizeof(MONITORINFO) == 40, "MONITORINFO is the 40-byte record");

// Windows keeps the command line for the life of the process.
std::u16string_view GetCommandLineW() {
  const wchar_t* text = ::GetCommandLineW();
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(::lstrlenW(text))};
}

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

TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  const HMONITOR monitor = ::MonitorFromPoint(POINT{point.X, point.Y}, MONITOR_DEFAULTTONULL);
  return reinterpret_cast<TMonitorHandle>(monitor);
}

// Only rcMonitor, the whole monitor, matters; the work area does not.
bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  if (!::GetMonitorInfoW(reinterpret_cast<HMONITOR>(monitor), &info)) return false;
  rect = {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
  return true;
}

// Milliseconds since boot: it never steps back when the user or the time
// service changes the wall clock.
std::int64_t ReadClockMs() { return static_cast<std::int64_t>(::GetTickCount64()); }

}  // namespace corvale::platform
