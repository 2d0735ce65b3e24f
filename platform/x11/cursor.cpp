// The pointer on Xlib. Coordinates are X root coordinates: (0, 0) is the
// top-left corner of the union of the monitors.
#include <X11/Xlib.h>

#include "core/platform_seam.h"
#include "platform/x11/connection.h"
#include "platform/x11/cursor_watch.h"

namespace corvale::platform {

// The one round trip of a tick.
bool GetCursorPos(TScreenPoint& position) {
  Display* display = x11::TheDisplay();
  if (!display) return false;
  Window root = None, child = None;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  // False also when the pointer is on another X screen, where the root
  // coordinates mean nothing for this one.
  if (!XQueryPointer(display, x11::TheRoot(), &root, &child, &rootX, &rootY, &windowX, &windowY,
                     &buttons)) {
    return false;
  }
  position = {rootX, rootY};
  return true;
}

// From the cursor the server shows now: an invisible one means a program
// hides the pointer. A cursor hidden with XFixes' HideCursor cannot be
// told apart: the server reports the cursor it would show.
bool IsCursorShowing() {
  Display* display = x11::TheDisplay();
  return display == nullptr || x11::CursorShown(display);
}

bool SetCursorPos(std::int32_t x, std::int32_t y) {
  Display* display = x11::TheDisplay();
  if (!display) return false;
  XWarpPointer(display, None, x11::TheRoot(), 0, 0, 0, 0, x, y);
  // The server answers no warp, and clamps one silently while another
  // client's grab confines the pointer (a game keeping it on its monitor).
  // Reading the pointer back (rare: only moves get here) tells such a
  // refusal, so it starts no lag and the loop waits for the pointer to
  // leave instead of warping again at every push.
  TScreenPoint now;
  if (!GetCursorPos(now)) return false;
  return MonitorFromPoint(now) == MonitorFromPoint({x, y});
}

}  // namespace corvale::platform
