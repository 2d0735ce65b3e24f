// The monitors RandR reports as active, copied into a table so that finding
// the monitor under a point costs no round trip to the server and no
// allocation. Read again only when the layout changes; the table grows to
// hold as many monitors as RandR lists, and keeps its room afterwards.
// MonitorFromPoint and GetMonitorInfoW answer from it.
#pragma once

#include <X11/Xlib.h>

#include <span>

#include "core/shared_types.h"

namespace corvale::x11 {

// One round trip: reads the active monitors of the root window, the
// user-defined ones (xrandr --setmonitor) included.
void RefreshMonitors(Display* display, Window root);

// The table's rectangles, in the order RandR lists them.
std::span<const TMonitorRect> MonitorRects();

// Releases the table's memory.
void FreeMonitors();

}  // namespace corvale::x11
