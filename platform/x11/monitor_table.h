// The monitors RandR reports as active, copied into a table so that finding
// the monitor under a point costs no round trip to the server and no
// allocation. Read again only when the layout changes; the table grows to
// hold as many monitors as RandR lists, and keeps its room afterwards.
#pragma once

#include <X11/Xlib.h>

#include "core/shared_types.h"

namespace corvale::x11 {

// One round trip: reads the active monitors of the root window, the
// user-defined ones (xrandr --setmonitor) included.
void RefreshMonitors(Display* display, Window root);

void ForgetMonitors();

// The monitor whose rectangle holds the point, or kNoMonitor (never the
// nearest one). Coordinates are X root coordinates. Where monitors overlap,
// the first RandR lists wins, which puts user-defined monitors first.
TMonitorHandle MonitorAt(TScreenPoint point);

// The rectangle of a monitor in the table; false for an unknown handle.
bool MonitorRect(TMonitorHandle monitor, TMonitorRect& rect);

}  // namespace corvale::x11
