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

// Room for count monitors; when memory runs out, the table keeps the room
// it has and the monitors beyond it are left out.
void MakeRoom(std::size_t count) {
  if (count <= table.Room) return;
  void* rects = std::realloc(table.Rects, count * sizeof(TMonitorRect));
  if (rects == nullptr) return;
  table.Rects = static_cast<TMonitorRect*>(rects);
  void* handles = std::realloc(table.Handles, count * sizeof(TMonitorHandle));
  if (handles == nullptr) return;
  table.Handles = static_cast<TMonitorHandle*>(handles);
  table.Room = count;
}

}  // namespace

namespace x11 {

void RefreshMonitors(Display* display, Window root) {
  table.Count = 0;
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
  for (std::size_t i = 0; i < listed && table.Count < table.Room; ++i) {
    if (offset > size || size - offset < sizeof(xcb_randr_monitor_info_t)) break;
    xcb_randr_monitor_info_t info;
    std::memcpy(&info, bytes + offset, sizeof info);
    offset += sizeof info + 4 * std::size_t{info.nOutput};
    if (info.width == 0 || info.height == 0) continue;
    table.Handles[table.Count] = HandleFor(info, table.Count);
    table.Rects[table.Count] = {info.x, info.y, info.x + info.width, info.y + info.height};
    ++table.Count;
  }
  std::free(reply);
}

std::span<const TMonitorRect> MonitorRects() { return {table.Rects, table.Count}; }

void FreeMonitors() {
  std::free(table.Rects);
  std::free(table.Handles);
  table = TMonitorTable{};
}

}  // namespace x11

namespace platform {

// Coordinates are X root coordinates. Where monitors overlap, the first
// RandR lists wins, which puts user-defined monitors first.
TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  const std::size_t i = MonitorHolding({table.Rects, table.Count}, point);
  return i < table.Count ? table.Handles[i] : kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor) return false;
  for (std::size_t i = 0; i < table.Count; ++i) {
    if (table.Handles[i] == monitor) {
      rect = table.Rects[i];
      return true;
    }
  }
  return false;
}

std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out) {
  std::size_t count = 0;
  for (; count < table.Count && count < out.size(); ++count) out[count] = table.Rects[count];
  return count;
}

}  // namespace platform
}  // namespace corvale
