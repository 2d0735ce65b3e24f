#include "platform/x11/monitors.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform_services.h"
#include "platform/x11/extension_request.h"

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
TMonitorHandle HandleFor(const xcb_randr_monitor_info_t& info, std::size_t index) {
  if (info.name != XCB_NONE) return static_cast<TMonitorHandle>(info.name);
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
  xcb_randr_get_monitors_request_t request{};
  request.window = static_cast<xcb_window_t>(root);
  request.get_active = 1;
  const unsigned sequence =
      SendRequest(display, randrExtension, XCB_RANDR_GET_MONITORS, &request, sizeof request, true);
  auto* reply = static_cast<xcb_randr_get_monitors_reply_t*>(WaitForReply(display, sequence));
  if (!reply) return;
  // The monitors follow the reply's header, each with its list of outputs;
  // only what the reply's length covers is read.
  const auto* bytes = reinterpret_cast<const unsigned char*>(reply);
  const std::size_t size = sizeof *reply + 4 * std::size_t{reply->length};
  const std::size_t listed = std::min<std::size_t>(
      reply->nMonitors, (size - sizeof *reply) / sizeof(xcb_randr_monitor_info_t));
  if (listed > 0) MakeRoom(listed);
  std::size_t offset = sizeof *reply;
  for (std::size_t i = 0; i < listed && monitorCount < monitorRoom; ++i) {
    if (offset > size || size - offset < sizeof(xcb_randr_monitor_info_t)) break;
    xcb_randr_monitor_info_t info;
    std::memcpy(&info, bytes + offset, sizeof info);
    offset += sizeof info + 4 * std::size_t{info.nOutput};
    if (info.width == 0 || info.height == 0) continue;
    monitors[monitorCount] = {HandleFor(info, monitorCount),
                              {info.x, info.y, info.x + info.width, info.y + info.height}};
    ++monitorCount;
  }
  std::free(reply);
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
