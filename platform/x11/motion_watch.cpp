#include "platform/x11/motion_watch.h"

#include <X11/extensions/XInput2.h>

namespace corvale::x11 {
namespace {

int xiOpcode = -1;

}  // namespace

bool OpenMotionWatch(Display* display) {
  xiOpcode = -1;
  int opcode = 0, eventBase = 0, errorBase = 0;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &eventBase, &errorBase)) return false;
  // 2.2 or later: raw events then reach the root window even while another
  // client holds a grab.
  int major = 2, minor = 2;
  if (XIQueryVersion(display, &major, &minor) != Success) return false;
  if (major < 2 || (major == 2 && minor < 2)) return false;
  xiOpcode = opcode;
  return true;
}

void SelectMotionEvents(Display* display, Window root, bool on) {
  if (xiOpcode < 0) return;
  unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
  if (on) XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display, root, &mask, 1);
}

bool IsMotionEvent(const XEvent& event) {
  return xiOpcode >= 0 && event.type == GenericEvent && event.xcookie.extension == xiOpcode &&
         event.xcookie.evtype == XI_RawMotion;
}

}  // namespace corvale::x11
