// The monitors RandR reports as active, copied into a fixed table so that
// finding the monitor under a point costs no round trip to the server and
// no allocation. Read again only when RandR reports a change.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>

#include "core/shared_types.h"

namespace corvale::x11 {

// More monitors than any desktop has; any beyond this are left out.
inline constexpr std::size_t kMaxMonitors = 32;

// One round trip: reads the active monitors of the root window.
void RefreshMonitors(Display* display, Window root);

void ForgetMonitors();

// The monitor whose rectangle holds the point, or kNoMonitor (never the
// nearest one). Coordinates are X root coordinates.
TMonitorHandle MonitorAt(TScreenPoint point);

// The rectangle of a monitor in the table; false for an unknown handle.
bool MonitorRect(TMonitorHandle monitor, TMonitorRect& rect);

}  // namespace corvale::x11
