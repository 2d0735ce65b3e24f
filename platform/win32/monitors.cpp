// The monitors on the Win32 API. Rectangles are physical pixels because
// the program declares per-monitor DPI awareness.
#include <windows.h>

#include "core/platform_seam.h"

namespace corvale::platform {

static_assert(sizeof(MONITORINFO) == 40, "MONITORINFO is the 40-byte record");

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

namespace {

struct TListing {
  std::span<TMonitorRect> Out;
  std::size_t Count = 0;
};

// With no device context, Windows hands each monitor's whole rectangle to
// the callback: no GetMonitorInfoW per monitor, which under Wine is a
// round trip to its server each.
BOOL CALLBACK ListOne(HMONITOR, HDC, LPRECT rect, LPARAM data) {
  TListing& listing = *reinterpret_cast<TListing*>(data);
  if (listing.Count == listing.Out.size()) return FALSE;
  listing.Out[listing.Count++] = {rect->left, rect->top, rect->right, rect->bottom};
  return TRUE;
}

}  // namespace

// Asked only where `nearest` needs the layout, so it enumerates afresh
// each time rather than keeping a list that a display change would stale.
std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out) {
  TListing listing{out};
  ::EnumDisplayMonitors(nullptr, nullptr, ListOne, reinterpret_cast<LPARAM>(&listing));
  return listing.Count;
}

}  // namespace corvale::platform
