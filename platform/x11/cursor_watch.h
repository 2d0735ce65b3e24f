// Whether the server shows a cursor, from XFixes: the server tells of
// every change of the cursor it shows (a window with a cursor of its own
// entered, a grab's cursor), and the new image is read once per change,
// never per push.
#pragma once

#include <X11/Xlib.h>

namespace corvale::x11 {

// Asks the server to tell of cursor changes on the root window. False when
// it lacks XFixes 2: every cursor then counts as shown.
bool OpenCursorWatch(Display* display, Window root);

// A cursor change event of the watch; it marks the image for reading again.
bool ReadCursorChange(const XEvent& event);

// Whether the cursor shown now has a pixel that can be seen. One round
// trip after a change, none otherwise.
bool CursorShown(Display* display);

}  // namespace corvale::x11
