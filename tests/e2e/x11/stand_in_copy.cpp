// A client that holds corvale's selection as a running copy would, with a
// window that names any pid and machine: what --show must not take on
// trust.
//
//   stand_in_copy PID MACHINE    holds _CORVALE_S<screen> of $DISPLAY's
//                                default screen for a window whose
//                                _NET_WM_PID is PID and WM_CLIENT_MACHINE
//                                MACHINE; prints "held" once it holds it,
//                                and keeps it until ended
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: stand_in_copy PID MACHINE\n");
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
  char name[32];
  std::snprintf(name, sizeof name, "_CORVALE_S%d", DefaultScreen(display));
  const Atom selection = XInternAtom(display, name, False);
  XSetSelectionOwner(display, selection, window, CurrentTime);
  if (XGetSelectionOwner(display, selection) != window) {
    std::fprintf(stderr, "stand_in_copy: the selection was not taken\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  for (;;) pause();
}
