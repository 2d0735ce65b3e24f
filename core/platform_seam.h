// What the core needs from a desktop: the only ways the cursor logic
// touches it. The core declares them here and each backend under platform/
// defines them; every program links exactly one: Win32 (platform/win32),
// X11 (platform/x11), the GNOME child's desktop as the shell tells it
// (platform/gnome_child), or the simulated desktop (platform/sim). Backends
// include this header; the core includes no backend's.
//
// They keep the Win32 names and shapes on every backend, so the decision
// reads the same whatever desktop is behind it and the Windows backend is a
// thin pass-through; their own namespace keeps them apart from the Win32
// functions of the same names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/shared_types.h"

namespace corvale::platform {

// The process's whole command line, program path included (the GNOME
// child's: its argument words only), as a view that stays valid for the
// life of the process. Only ASCII letters and digits
// matter to the reader, so any encoding that keeps those as single code
// units will do.
std::u16string_view GetCommandLineW();

// Reads the cursor position; false when the desktop does not give one
// (a locked or secure desktop, a pointer on another X screen).
bool GetCursorPos(TScreenPoint& position);

// Places the cursor at that pixel; false when the desktop refused (on
// Windows, while an elevated window has the focus).
bool SetCursorPos(std::int32_t x, std::int32_t y);

// Whether the desktop shows the cursor now. A program that hides it (a
// game reading the mouse itself) is still steering the pointer, and a move
// would take it away from that program: a hidden cursor is never moved.
bool IsCursorShowing();

// The monitor whose rectangle contains the point, or kNoMonitor when none
// does (never the nearest one).
TMonitorHandle MonitorFromPoint(TScreenPoint point);

// The monitor's whole rectangle; false when the monitor is unknown.
bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect);

// The whole rectangles of the desktop's monitors, at most out.size() of
// them, written into out in the desktop's own order; returns how many.
// Only the word `nearest` asks for it, where the decision needs the layout
// beyond the pixel it stands on.
std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out);

// Milliseconds from a steady clock that never goes back when the wall clock
// is changed. Its starting point is arbitrary.
std::int64_t ReadClockMs();

}  // namespace corvale::platform
