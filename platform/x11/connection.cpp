#include "platform/x11/connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib-xcb.h>
#include <xcb/randr.h>

#include <cstdio>
#include <cstdlib>

#include "platform/x11/backend_state.h"
#include "platform/x11/cursor_watch.h"
#include "platform/x11/extension_request.h"
#include "platform/x11/monitors.h"
#include "platform/x11/motion_watch.h"
#include "platform/x11/pointer_barriers.h"

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>

namespace corvale::x11 {
namespace {

// Xlib's default handler ends the process on any protocol error. The
// errors a request may raise in the normal run of things (the barriers'
// requests) are caught around that request and never get here. Any other
// is not expected, but ending the process would take the user's help away
// for a request whose failure the next tick gets over: it is told once on
// stderr, and the program carries on.
bool protocolErrorTold = false;

int TellProtocolErrorOnce(Display* display, XErrorEvent* error) {
  if (protocolErrorTold) return 0;
  protocolErrorTold = true;
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr,
               "corvale: the X server refused a request (%s; request %d.%d); carrying on, and "
               "further refusals go untold\n",
               text, error->request_code, error->minor_code);
  return 0;
}

// Xlib drops the events of extensions it was not told about; for RandR's
// the loop needs to know only that one came.
Bool KeepEventType(Display* d, XEvent* event, xEvent* wire) {
  ReadEventHeader(d, *event, *wire);
  event->xany.window = None;
  return True;
}

bool HasMonitorList(Display* d) {
  const xcb_query_extension_reply_t* randr = ExtensionPresent(d, randrExtension);
  if (randr == nullptr) return false;
  backend.RandrEventBase = randr->first_event;
  xcb_randr_query_version_request_t request{};
  request.major_version = XCB_RANDR_MAJOR_VERSION;
  request.minor_version = XCB_RANDR_MINOR_VERSION;
  auto* version = static_cast<xcb_randr_query_version_reply_t*>(WaitForReply(
      d, SendRequest(d, randrExtension, XCB_RANDR_QUERY_VERSION, &request, sizeof request, true)));
  if (version == nullptr) return false;
  const bool listsMonitors = VersionAtLeast(version->major_version, version->minor_version, 1, 5);
  std::free(version);
  return listsMonitors;
}

// Screen changes cover resizes of the root; CRTC and output changes cover
// monitors moved, switched on or off, and plugged in or out.
void SelectLayoutChanges(Display* d, Window window) {
  xcb_randr_select_input_request_t request{};
  request.window = static_cast<xcb_window_t>(window);
  request.enable = XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE;
  XESetWireToEvent(d, backend.RandrEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY, KeepEventType);
  XESetWireToEvent(d, backend.RandrEventBase + XCB_RANDR_NOTIFY, KeepEventType);
  SendRequest(d, randrExtension, XCB_RANDR_SELECT_INPUT, &request, sizeof request, false);
  XSelectInput(d, window, StructureNotifyMask);
}

// RandR reports outputs and CRTCs changing. Monitors defined by the user
// (xrandr --setmonitor, --delmonitor) raise no RandR event, but the server
// sends the root a ConfigureNotify for them, as it does for every resize.
bool IsLayoutChange(const XEvent& event) {
  if (event.type == ConfigureNotify) return event.xconfigure.window == backend.Root;
  return event.type == backend.RandrEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
         event.type == backend.RandrEventBase + XCB_RANDR_NOTIFY;
}

}  // namespace

TOpenResult OpenDisplay(const char* name) {
  XSetErrorHandler(TellProtocolErrorOnce);
  // Nothing here reads the keyboard: Xlib need not set up XKB as it opens
  // the display.
  XkbIgnoreExtension(True);
  backend.TheDisplay = XOpenDisplay(name);
  Display* display = backend.TheDisplay;
  if (!display) return TOpenResult::NoDisplay;
  if (!HasMonitorList(display)) {
    CloseDisplay();
    return TOpenResult::NoMonitorList;
  }
  backend.Root = DefaultRootWindow(display);
  SelectLayoutChanges(display, backend.Root);
  OpenMotionWatch(display);
  OpenCursorWatch(display, backend.Root);
  backend.Barriers.Usable = backend.XiHasBarriers && OpenBarriers(display);
  RefreshMonitors(display, backend.Root);
  return TOpenResult::Opened;
}

Display* TheDisplay() { return backend.TheDisplay; }

Window TheRoot() { return backend.Root; }

int ConnectionFd() { return backend.TheDisplay ? ConnectionNumber(backend.TheDisplay) : -1; }

TEventsSeen DrainEvents(bool connectionReadable) {
  TEventsSeen seen;
  Display* display = backend.TheDisplay;
  if (!display) return seen;
  // Events that arrived with the last reply already sit in Xlib's queue;
  // reading the socket as well on every tick would cost system calls for
  // nothing while the desktop is idle.
  const int mode = connectionReadable ? QueuedAfterReading : QueuedAlready;
  while (XEventsQueued(display, mode) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (IsLayoutChange(event)) {
      seen.LayoutChanged = true;
    } else if (IsMotionEvent(event)) {
      seen.PointerMoved = true;
    } else if (ReadBarrierHit(event, seen.LastPush)) {
      seen.Pushed = true;
    } else if (ReadCursorChange(event)) {
      // Read when a move is next considered, not now.
    } else if (backend.OtherEventHandler) {
      backend.OtherEventHandler(event);
    }
  }
  if (seen.LayoutChanged) {
    RefreshMonitors(display, backend.Root);
    // The server never moves a barrier: one left where a monitor now
    // stands would stop the pointer in the middle of it.
    if (backend.Barriers.On) RebuildBarriers(display, backend.Root);
  }
  return seen;
}

bool EventsWaiting() { return backend.TheDisplay && XEventsQueued(backend.TheDisplay, QueuedAlready) > 0; }

bool CanWatchMotion() { return backend.TheDisplay && backend.XiOpcode >= 0; }

// Sent at once rather than with the next reply: a watch left on for a
// tick would let a burst of motion wake the program for nothing.
void WatchMotion(bool on) {
  if (!CanWatchMotion()) return;
  backend.MotionWatched = on;
  SelectXiEvents(backend.TheDisplay, backend.Root);
  xcb_flush(XGetXCBConnection(backend.TheDisplay));
}

bool UseBarriers() {
  if (!backend.TheDisplay || !backend.Barriers.Usable) return false;
  backend.Barriers.On = true;
  SelectXiEvents(backend.TheDisplay, backend.Root);
  RebuildBarriers(backend.TheDisplay, backend.Root);
  return true;
}

bool BarriersStand() { return backend.Barriers.On && backend.Barriers.Ids.Size() > 0; }

void SetBarrierHitsMuted(bool mute) {
  if (backend.TheDisplay && backend.Barriers.On) {
    MuteBarrierHits(backend.TheDisplay, backend.Root, mute);
  }
}

void SetOtherEventHandler(TOtherEventHandler handler) { backend.OtherEventHandler = handler; }

void CloseDisplay() {
  if (backend.TheDisplay) XCloseDisplay(backend.TheDisplay);
  FreeMonitors();
  FreeBarriers();
  backend = TBackendState{};
}

}  // namespace corvale::x11
