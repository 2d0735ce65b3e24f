#include "platform/x11/monitor_table.h"

#include <X11/extensions/Xrandr.h>

#include <array>

namespace corvale::x11 {
namespace {

struct TMonitorEntry {
  TMonitorHandle Handle = kNoMonitor;
  TMonitorRect Rect;
};

std::array<TMonitorEntry, kMaxMonitors> monitors;
std::size_t monitorCount = 0;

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

}  // namespace

void RefreshMonitors(Display* display, Window root) {
  monitorCount = 0;
  int count = 0;
  XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
  if (!list) return;
  for (int i = 0; i < count && monitorCount < kMaxMonitors; ++i) {
    const XRRMonitorInfo& info = list[i];
    if (info.width <= 0 || info.height <= 0) continue;
    TMonitorEntry& entry = monitors[monitorCount];
    entry.Handle = HandleFor(info, monitorCount);
    entry.Rect = {info.x, info.y, info.x + info.width, info.y + info.height};
    ++monitorCount;
  }
  XRRFreeMonitors(list);
}

void ForgetMonitors() { monitorCount = 0; }

TMonitorHandle MonitorAt(TScreenPoint point) {
  for (std::size_t i = 0; i < monitorCount; ++i) {
    if (Contains(monitors[i].Rect, point)) return monitors[i].Handle;
  }
  return kNoMonitor;
}

bool MonitorRect(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor) return false;
  for (std::size_t i = 0; i < monitorCount; ++i) {
    if (monitors[i].Handle == monitor) {
      rect = monitors[i].Rect;
      return true;
    }
  }
  return false;
}

}  // namespace corvale::x11
