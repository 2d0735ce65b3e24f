// Device motion as XInput2 raw events on the root window: the one report of
// pointer motion that arrives over any window, during another client's
// grab and during a drag. A warp by another client raises none.
#pragma once

#include <X11/Xlib.h>

namespace corvale::x11 {

// Announces XI 2.2 to the server; false when it offers less, and motion
// then cannot be watched.
bool OpenMotionWatch(Display* display);

// Starts or stops raw motion events for every pointer on the root window.
// Sent with the next request that waits for a reply.
void SelectMotionEvents(Display* display, Window root, bool on);

// A raw motion event of the watch.
bool IsMotionEvent(const XEvent& event);

}  // namespace corvale::x11
