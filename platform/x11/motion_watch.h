// XInput 2 on the root window: device motion as raw events, the one report
// of pointer motion that arrives over any window, during another client's
// grab and during a drag (a warp by another client raises none), and the
// pushes against this connection's pointer barriers.
#pragma once

#include <X11/Xlib.h>

namespace corvale::x11 {

// Announces XI 2.3 to the server and notes what it offers: 2.2 or more
// lets motion be watched (false when less), 2.3 reports barrier hits.
bool OpenMotionWatch(Display* display);

// Selects, for every pointer on the root window, raw motion while motion is
// watched and barrier hits while barriers stand, unless muted. Sent with
// the next request.
void SelectXiEvents(Display* display, Window root);

// A raw motion event of the watch.
bool IsMotionEvent(const XEvent& event);

}  // namespace corvale::x11
