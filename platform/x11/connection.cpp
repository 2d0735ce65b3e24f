#include "platform/x11/connection.h"

#include <X11/extensions/Xrandr.h>

#include "platform/x11/monitors.h"
#include "platform/x11/motion_watch.h"

namespace corvale::x11 {
namespace {

Display* display = nullptr;
Window root = None;
int randrEventBase = 0;
bool motionWatchable = false;
TOtherEventHandler otherEventHandler = nullptr;

// Xlib's default handler ends the process on any protocol error. The only
// requests here are reads, warps, event selections and the monitor list;
// when one of them fails the next tick simply tries again.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

bool HasMonitorList(Display* d) {
  int errorBase = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(d, &randrEventBase, &errorBase)) return false;
  if (!XRRQueryVersion(d, &major, &minor)) return false;
  return major > 1 || (major == 1 && minor >= 5);
}

// RandR reports outputs and CRTCs changing. Monitors defined by the user
// (xrandr --setmonitor, --delmonitor) raise no RandR event, but the server
// sends the root a ConfigureNotify for them, as it does for every resize.
bool IsLayoutChange(const XEvent& event) {
  if (event.type == ConfigureNotify) return event.xconfigure.window == root;
  return event.type == randrEventBase + RRScreenChangeNotify ||
         event.type == randrEventBase + RRNotify;
}

}  // namespace

TOpenResult OpenDisplay(const char* name) {
  XSetErrorHandler(IgnoreProtocolError);
  display = XOpenDisplay(name);
  if (!display) return TOpenResult::NoDisplay;
  if (!HasMonitorList(display)) {
    CloseDisplay();
    return TOpenResult::NoMonitorList;
  }
  root = DefaultRootWindow(display);
  // Screen changes cover resizes of the root; CRTC and output changes cover
  // monitors moved, switched on or off, and plugged in or out.
  XRRSelectInput(display, root,
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  XSelectInput(display, root, StructureNotifyMask);
  motionWatchable = OpenMotionWatch(display);
  RefreshMonitors(display, root);
  return TOpenResult::Opened;
}

Display* TheDisplay() { return display; }

Window TheRoot() { return root; }

int ConnectionFd() { return display ? ConnectionNumber(display) : -1; }

TEventsSeen DrainEvents(bool connectionReadable) {
  TEventsSeen seen;
  if (!display) return seen;
  // Events that arrived with the last reply already sit in Xlib's queue;
  // reading the socket as well on every tick would cost system calls for
  // nothing while the desktop is idle.
  const int mode = connectionReadable ? QueuedAfterReading : QueuedAlready;
  while (XEventsQueued(display, mode) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (IsLayoutChange(event)) {
      // Keeps Xlib's idea of the screen size in step with the server.
      XRRUpdateConfiguration(&event);
      seen.LayoutChanged = true;
    } else if (IsMotionEvent(event)) {
      seen.PointerMoved = true;
    } else if (otherEventHandler) {
      otherEventHandler(event);
    }
  }
  if (seen.LayoutChanged) RefreshMonitors(display, root);
  return seen;
}

bool EventsWaiting() { return display && XEventsQueued(display, QueuedAlready) > 0; }

bool CanWatchMotion() { return display && motionWatchable; }

// Sent at once rather than with the next reply: a watch left on for a
// tick would let a burst of motion wake the program for nothing.
void WatchMotion(bool on) {
  if (!CanWatchMotion()) return;
  SelectMotionEvents(display, root, on);
  XFlush(display);
}

void SetOtherEventHandler(TOtherEventHandler handler) { otherEventHandler = handler; }

void CloseDisplay() {
  if (!display) return;
  XCloseDisplay(display);
  display = nullptr;
  root = None;
  motionWatchable = false;
  ForgetMonitors();
}

}  // namespace corvale::x11
