#include "platform/x11/monitors.h"

#include <X11/extensions/Xrandr.h>

#include <cstdlib>

#include "platform/platform_services.h"

namespace corvale {
namespace {

struct TMonitorEntry {
  TMonitorHandle Handle = kNoMonitor;
  TMonitorRect Rect;
};

// Refilled on every refresh; it grows only when a layout lists more
// monitors than any before it, and never shrinks. A plain C array: a
// std::vector would bring the C++ runtime's exception machinery into a
// program that has no other use for it.
TMonitorEntry* monitors = nullptr;
std::size_t monitorCount = 0;
std::size_t monitorRoom = 0;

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
void MakeRoom(std::size_t count) {
  if (count <= monitorRoom) return;
  void* grown = std::realloc(monitors, count * sizeof(TMonitorEntry));
  if (grown == nullptr) return;
  monitors = static_cast<TMonitorEntry*>(grown);
  monitorRoom = count;
}

}  // namespace

namespace x11 {

void RefreshMonitors(Display* display, Window root) {
  monitorCount = 0;
  int count = 0;
  XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
  if (!list) return;
  if (count > 0) MakeRoom(static_cast<std::size_t>(count));
  for (int i = 0; i < count && monitorCount < monitorRoom; ++i) {
    const XRRMonitorInfo& info = list[i];
    if (info.width <= 0 || info.height <= 0) continue;
    monitors[monitorCount] = {HandleFor(info, monitorCount),
                              {info.x, info.y, info.x + info.width, info.y + info.height}};
    ++monitorCount;
  }
  XRRFreeMonitors(list);
}

void ForgetMonitors() { monitorCount = 0; }

}  // namespace x11

namespace platform {

// Coordinates are X root coordinates. Where monitors overlap, the first
// RandR lists wins, which puts user-defined monitors first.
TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  for (std::size_t i = 0; i < monitorCount; ++i) {
    if (Contains(monitors[i].Rect, point)) return monitors[i].Handle;
  }
  return kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor) return false;
  for (std::size_t i = 0; i < monitorCount; ++i) {
    if (monitors[i].Handle == monitor) {
      rect = monitors[i].Rect;
      return true;
    }
  }
  return false;
}

}  // namespace platform
}  // namespace corvale
