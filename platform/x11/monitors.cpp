#include "platform/x11/monitors.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/monitor_list.h"
#include "core/platform_seam.h"
#include "platform/x11/backend_state.h"
#include "platform/x11/extension_request.h"

namespace corvale {
namespace {

x11::TMonitorTable& table = x11::backend.Monitors;

// A monitor is known by its RandR name, so its handle stays the same when
// the layout around it changes. Atoms are 29-bit X ids; a nameless monitor
// gets an id above that range from its place in the list.
TMonitorHandle HandleFor(const xcb_randr_monitor_info_t& info, std::size_t index) {
  if (info.name != XCB_NONE) return static_cast<TMonitorHandle>(info.name);
  return static_cast<TMonitorHandle>(0x80000000u) + index;
}

// Room for count monitors, as many as there is: when memory runs out, the
// table keeps the room it has and the monitors beyond it are left out.
std::size_t MakeRoom(std::size_t count) {
  table.Rects.Reserve(count);
  table.Handles.Reserve(count);
  return std::min(table.Rects.Room(), table.Handles.Room());
}

}  // namespace

namespace x11 {

void RefreshMonitors(Display* display, Window root) {
  table.Rects.Clear();
  table.Handles.Clear();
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
  const std::size_t room = MakeRoom(listed);
  std::size_t offset = sizeof *reply;
  for (std::size_t i = 0; i < listed && table.Rects.Size() < room; ++i) {
    if (offset > size || size - offset < sizeof(xcb_randr_monitor_info_t)) break;
    xcb_randr_monitor_info_t info;
    std::memcpy(&info, bytes + offset, sizeof info);
    offset += sizeof info + 4 * std::size_t{info.nOutput};
    if (info.width == 0 || info.height == 0) continue;
    table.Handles.Push(HandleFor(info, table.Handles.Size()));
    table.Rects.Push({info.x, info.y, info.x + info.width, info.y + info.height});
  }
  std::free(reply);
}

std::span<const TMonitorRect> MonitorRects() { return table.Rects.View(); }

void FreeMonitors() { table = TMonitorTable{}; }

}  // namespace x11

namespace platform {

// Coordinates are X root coordinates. Where monitors overlap, the first
// RandR lists wins, which puts user-defined monitors first.
TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  const std::size_t i = MonitorHolding(table.Rects.View(), point);
  return i < table.Handles.Size() ? table.Handles[i] : kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor) return false;
  for (std::size_t i = 0; i < table.Handles.Size(); ++i) {
    if (table.Handles[i] == monitor) {
      rect = table.Rects[i];
      return true;
    }
  }
  return false;
}

std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out) {
  std::size_t count = 0;
  for (; count < table.Rects.Size() && count < out.size(); ++count) out[count] = table.Rects[count];
  return count;
}

}  // namespace platform
}  // namespace corvale
