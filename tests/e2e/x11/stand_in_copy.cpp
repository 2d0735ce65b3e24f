// A client that holds corvale's selection as a running copy would, with a
// window that names any pid and machine: what --show must not take on
// trust.
//
//   stand_in_copy PID MACHINE    holds _CORVALE_S<screen> of $DISPLAY's
//                                default screen for a window whose
//                                _NET_WM_PID is PID and WM_CLIENT_MACHINE
//                                MACHINE; prints "held" once it holds it,
//                                and keeps it until ended
//   stand_in_copy clear          sends the selection's owner a
//                                SelectionClear of its own (XSendEvent),
//                                as if the server had given it away;
//                                prints "sent"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Atom SelectionOf(Display* display) {
  char name[32];
  std::snprintf(name, sizeof name, "_CORVALE_S%d", DefaultScreen(display));
  return XInternAtom(display, name, False);
}

int SendClear(Display* display) {
  const Atom selection = SelectionOf(display);
  const Window owner = XGetSelectionOwner(display, selection);
  if (owner == None) {
    std::fprintf(stderr, "stand_in_copy: nobody holds the selection\n");
    return 1;
  }
  XEvent event{};
  event.xselectionclear.type = SelectionClear;
  event.xselectionclear.window = owner;
  event.xselectionclear.selection = selection;
  event.xselectionclear.time = CurrentTime;
  XSendEvent(display, owner, False, NoEventMask, &event);
  XSync(display, False);
  std::printf("sent\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "clear") == 0) {
    Display* display = XOpenDisplay(nullptr);
    return display ? SendClear(display) : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: stand_in_copy PID MACHINE | clear\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "stand_in_copy: cannot open the display\n");
    return 1;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const long pid = std::atol(argv[1]);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(argv[2]),
                  static_cast<int>(std::strlen(argv[2])));
  const Atom selection = SelectionOf(display);
  XSetSelectionOwner(display, selection, window, CurrentTime);
  if (XGetSelectionOwner(display, selection) != window) {
    std::fprintf(stderr, "stand_in_copy: the selection was not taken\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  for (;;) pause();
}
