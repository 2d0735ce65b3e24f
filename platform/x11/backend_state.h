// Everything the X11 backend keeps between calls, in one place: the
// connection, what the server offers, the monitor table and the pointer
// barriers. Opening the display fills it; closing the display resets it
// whole, so nothing of one connection outlives it.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>

#include "core/growable_array.h"
#include "core/shared_types.h"

namespace corvale::x11 {

struct TMonitorTable {
  // Refilled on every refresh; grown only when a layout lists more
  // monitors than any before it. Rects[i] belongs to Handles[i].
  TGrowableArray<TMonitorRect> Rects;
  TGrowableArray<TMonitorHandle> Handles;
};

struct TBarrierSet {
  bool Usable = false;  // the server has XFixes 5 and XInput 2.3
  bool On = false;      // the program asked for them (UseBarriers)
  bool HitsMuted = false;  // pushes against them are not reported for now
  // The barriers standing now, as the server knows them; grown like the
  // monitor table.
  TGrowableArray<std::uint32_t> Ids;
};

struct TCursorWatch {
  bool On = false;          // the server tells of every change of the cursor it shows
  int EventType = 0;        // XFixes' cursor change event
  bool ImageStale = false;  // it changed since its image was last read
  bool Shown = true;        // that image has a visible pixel
};

struct TBackendState {
  Display* TheDisplay = nullptr;
  Window Root = None;
  int RandrEventBase = 0;
  int XiOpcode = -1;          // XInput 2's major opcode; -1 without XInput 2.2
  bool XiHasBarriers = false;  // the server speaks XInput 2.3 (barrier events)
  bool MotionWatched = false;
  void (*OtherEventHandler)(const XEvent&) = nullptr;
  TMonitorTable Monitors;
  TBarrierSet Barriers;
  TCursorWatch Cursor;
};

inline TBackendState backend;

}  // namespace corvale::x11
