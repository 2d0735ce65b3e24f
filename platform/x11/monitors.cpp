#include "platform/x11/monitors.h"

#include <X11/extensions/Xrandr.h>

#include <new>
#include <vector>

#include "platform/platform_services.h"

namespace corvale {
namespace {

struct TMonitorEntry {
  TMonitorHandle Handle = kNoMonitor;
  TMonitorRect Rect;
};

// Cleared and refilled on every refresh, so it allocates only when a layout
// lists more monitors than any before it.
std::vector<TMonitorEntry> monitors;

// A monitor is known by its RandR name, so its handle stays the same when
// the layout around it changes. Atoms are 29-bit X ids; a nameless monitor
// gets an id above that range from its place in the list.
TMonitorHandle HandleFor(const XRRMonitorInfo& info, std::size_t index) {
  if (info.name != None) return static_cast<TMonitorHandle>(info.name);
  return static_cast<TMonitorHandle>(0x80000000u) + index;
}

bool Contains(const TMonitorRect& r, TScreenPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// Room for count monitors; when memory runs out, the table keeps the room
// it has and the monitors beyond it are left out.
void MakeRoom(int count) {
  try {
    monitors.reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

namespace x11 {

void RefreshMonitors(Display* display, Window root) {
  monitors.clear();
  int count = 0;
  XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
  if (!list) return;
  MakeRoom(count);
  for (int i = 0; i < count && monitors.size() < monitors.capacity(); ++i) {
    const XRRMonitorInfo& info = list[i];
    if (info.width <= 0 || info.height <= 0) continue;
    monitors.push_back({HandleFor(info, monitors.size()),
                        {info.x, info.y, info.x + info.width, info.y + info.height}});
  }
  XRRFreeMonitors(list);
}

void ForgetMonitors() { monitors.clear(); }

}  // namespace x11

namespace platform {

// Coordinates are X root coordinates. Where monitors overlap, the first
// RandR lists wins, which puts user-defined monitors first.
TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  for (const TMonitorEntry& monitor : monitors) {
    if (Contains(monitor.Rect, point)) return monitor.Handle;
  }
  return kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor) return false;
  for (const TMonitorEntry& entry : monitors) {
    if (entry.Handle == monitor) {
      rect = entry.Rect;
      return true;
    }
  }
  return false;
}

}  // namespace platform
}  // namespace corvale
