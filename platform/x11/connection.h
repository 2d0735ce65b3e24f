// The one connection to the X server: opened at start, pumped for events
// by the program's loop, closed at the end. The platform services and the
// event loop both work through it.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/pointer_barriers.h"

namespace corvale::x11 {

enum class TOpenResult {
  Opened,
  NoDisplay,     // the server could not be reached
  NoMonitorList  // the server lacks RandR 1.5, so it cannot list monitors
};

// Opens the display (nullptr: $DISPLAY), asks to hear of layout changes on
// the root window, asks for XInput 2.3 (2.2 is enough for device motion,
// 2.3 brings barrier events) where the server has XInput 2, and fills
// the monitor table. From then on no protocol error ends the process: the
// first one no request expected is told once on stderr.
TOpenResult OpenDisplay(const char* name);

// The open connection and its default root window; nullptr and None when
// no display is open.
Display* TheDisplay();
Window TheRoot();

// The connection's file descriptor, for poll(); -1 when none is open.
int ConnectionFd();

// What DrainEvents found.
struct TEventsSeen {
  bool LayoutChanged = false;  // monitors moved, added or removed; the table is read again
  bool PointerMoved = false;   // a device moved the pointer while motion was watched
  bool Pushed = false;         // the pointer was pushed against a barrier
  TBarrierHit LastPush;        // the latest such push (a diagonal push reports two alike)
};

// Handles every event the server has sent so far. After a layout change
// the monitor table is read again and the barriers are rebuilt, once,
// whatever the number of events.
// connectionReadable: poll() saw data on the connection, so it is worth
// reading; otherwise only events Xlib already holds are handled.
TEventsSeen DrainEvents(bool connectionReadable);

// Events that came in with a reply sit in Xlib's queue, where poll() on the
// connection cannot see them.
bool EventsWaiting();

// Whether the server reports device motion (XInput 2.2), so the program may
// stop polling while the pointer rests.
bool CanWatchMotion();

// Starts or stops the reports of device motion that DrainEvents counts.
void WatchMotion(bool on);

// Puts up pointer barriers at the corners that can start a move, and keeps
// them in step with the layout from then on. False when the server lacks
// XFixes 5 or XInput 2.3: the program then finds corners by its ticks alone.
bool UseBarriers();

// Whether any barrier stands now: the program uses them, the server made
// them, and the monitors hang together.
bool BarriersStand();

// Stops or resumes the reports of pushes against the barriers; the
// barriers hold the pointer either way.
void SetBarrierHitsMuted(bool mute);

// Called from DrainEvents for every event that is neither a layout change,
// nor device motion, nor a push against a barrier; nullptr (the default)
// drops them.
using TOtherEventHandler = void (*)(const XEvent&);
void SetOtherEventHandler(TOtherEventHandler);

// Closes the connection (the server drops the barriers with it) and resets
// the backend's state whole.
void CloseDisplay();

}  // namespace corvale::x11
