#include "app/x11/newest_copy.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "platform/x11/connection.h"

namespace corvale::app {
namespace {

Atom selection = None;
Window owner = None;

Atom SelectionAtom(Display* display) {
  char name[32];
  std::snprintf(name, sizeof name, "_CORVALE_S%d", DefaultScreen(display));
  return XInternAtom(display, name, False);
}

Window CreateOwnerWindow(Display* display, Window root) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = PropertyChangeMask;
  return XCreateWindow(display, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                       CWOverrideRedirect | CWEventMask, &attributes);
}

// Lets others (corvale --show) name the process that holds the display.
void NamePid(Display* display, Window window) {
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

// The server's current time, as ICCCM asks owners to use instead of
// CurrentTime: the time stamp of a property change on our own window.
// Naming the window is the change, so tools like xprop can tell it apart.
Time ServerTime(Display* display, Window window) {
  static const unsigned char kName[] = "corvale";
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, kName,
                  sizeof kName - 1);
  XEvent event;
  XWindowEvent(display, window, PropertyChangeMask, &event);
  return event.xproperty.time;
}

void AnnounceManager(Display* display, Window root, Time time) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = root;
  event.xclient.message_type = XInternAtom(display, "MANAGER", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(time);
  event.xclient.data.l[1] = static_cast<long>(selection);
  event.xclient.data.l[2] = static_cast<long>(owner);
  XSendEvent(display, root, False, StructureNotifyMask, &event);
}

// Nothing can be read from the selection; saying so at once spares a
// client that asks its wait for a reply.
void Refuse(Display* display, const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = None;
  reply.xselection.time = request.time;
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

void OnOtherEvent(const XEvent& event) {
  if (event.type == SelectionClear && event.xselectionclear.selection == selection &&
      event.xselectionclear.window == owner) {
    // A newer copy runs now. Nothing to save, and the server drops our
    // window with the connection.
    _exit(0);
  }
  if (event.type == SelectionRequest && event.xselectionrequest.selection == selection) {
    Refuse(x11::TheDisplay(), event.xselectionrequest);
  }
}

}  // namespace

bool TakeOverDisplay() {
  Display* display = x11::TheDisplay();
  const Window root = x11::TheRoot();
  selection = SelectionAtom(display);
  owner = CreateOwnerWindow(display, root);
  NamePid(display, owner);
  const Time time = ServerTime(display, owner);
  XSetSelectionOwner(display, selection, owner, time);
  // With an older time than the last owner's, the server ignores the
  // request: that owner is the newer copy.
  if (XGetSelectionOwner(display, selection) != owner) return false;
  AnnounceManager(display, root, time);
  x11::SetOtherEventHandler(OnOtherEvent);
  XFlush(display);
  return true;
}

bool FindRunningCopy(pid_t& pid) {
  Display* display = x11::TheDisplay();
  pid = 0;
  // Only looking: the selection is read, never asked for, so the copy
  // gets no event from us at all.
  const Window holder = XGetSelectionOwner(display, SelectionAtom(display));
  if (holder == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  // The window may go between the two requests; the error is ignored and
  // the pid stays unknown.
  if (XGetWindowProperty(display, holder, XInternAtom(display, "_NET_WM_PID", False), 0, 1,
                         False, XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1) {
    pid = static_cast<pid_t>(*reinterpret_cast<const long*>(data));
  }
  if (data) XFree(data);
  return true;
}

}  // namespace corvale::app
