#include "app/linux/x11/newest_copy.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/linux/proc_files.h"
#include "platform/x11/connection.h"
#include "platform/x11/extension_request.h"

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

// This machine's name, as WM_CLIENT_MACHINE carries it; empty when the
// system gives none.
void MachineName(char (&name)[256]) {
  if (gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  name[sizeof name - 1] = '\0';
}

// Lets others (corvale --show) name the process that holds the display.
// A pid means something only on its own machine, so the machine is named
// beside it, as ICCCM and EWMH ask.
void NamePid(Display* display, Window window) {
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  char machine[256];
  MachineName(machine);
  XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(machine),
                  static_cast<int>(std::strlen(machine)));
}

// A property of another client's window, through XCB so that an error (the
// window went between two requests) comes back with this reply and goes
// nowhere else: never to the connection's handler, which would print it.
// nullptr when the window or the property is gone; free it with std::free.
xcb_get_property_reply_t* ReadProperty(Display* display, Window window, Atom property, Atom type,
                                       std::uint32_t longs) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(XGetXCBConnection(display), 0, static_cast<xcb_window_t>(window),
                       static_cast<xcb_atom_t>(property), static_cast<xcb_atom_t>(type), 0, longs);
  return static_cast<xcb_get_property_reply_t*>(x11::WaitForReply(display, cookie.sequence));
}

// The pid the window names, when it names one on this machine; else 0.
pid_t PidOnThisMachine(Display* display, Window window) {
  char machine[256];
  MachineName(machine);
  xcb_get_property_reply_t* named =
      ReadProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, sizeof machine / 4);
  const bool here = named && named->format == 8 && machine[0] != '\0' &&
                    static_cast<std::size_t>(xcb_get_property_value_length(named)) ==
                        std::strlen(machine) &&
                    std::memcmp(xcb_get_property_value(named), machine, std::strlen(machine)) == 0;
  std::free(named);
  if (!here) return 0;
  xcb_get_property_reply_t* pid = ReadProperty(
      display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 1);
  std::uint32_t value = 0;
  if (pid && pid->type == XA_CARDINAL && pid->format == 32 &&
      xcb_get_property_value_length(pid) == 4) {
    std::memcpy(&value, xcb_get_property_value(pid), sizeof value);
  }
  std::free(pid);
  return value <= 0x7fffffffu ? static_cast<pid_t>(value) : 0;
}

// Whether the process is a copy of ours: it runs this very program file,
// as this user. Any client may name any pid, and any program may call
// itself corvale.
bool IsCorvale(pid_t pid) { return os::RunsThisProgram(pid) && os::OwnedByMe(pid); }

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
  // Only the server's own word counts: any client can send a
  // SelectionClear with XSendEvent.
  if (event.type == SelectionClear && !event.xselectionclear.send_event &&
      event.xselectionclear.selection == selection && event.xselectionclear.window == owner) {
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
  const pid_t named = PidOnThisMachine(display, holder);
  if (named > 0 && IsCorvale(named)) pid = named;
  return true;
}

}  // namespace corvale::app
