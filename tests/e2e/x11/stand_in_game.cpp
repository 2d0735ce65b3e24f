// A test-only stand-in for a game over one monitor: a window covering
// that rectangle which either shows no cursor (a game that hides the
// pointer and reads the mouse itself) or holds an active pointer grab
// confined to itself (a game that keeps the pointer on its monitor).
//
//   stand_in_game hidden|confined X Y W H    root coordinates; prints
//                                            "ready" once the window is up
//                                            (and the grab taken), and
//                                            keeps it until ended
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A cursor of one pixel that shows nothing, as games define it.
Cursor InvisibleCursor(Display* display, Window window) {
  static const char kEmpty[1] = {0};
  const Pixmap blank = XCreateBitmapFromData(display, window, kEmpty, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
  XFreePixmap(display, blank);
  return cursor;
}

bool WaitForMap(Display* display, Window window) {
  for (;;) {
    XEvent event;
    XWindowEvent(display, window, StructureNotifyMask, &event);
    if (event.type == MapNotify) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool hidden = argc == 6 && std::strcmp(argv[1], "hidden") == 0;
  const bool confined = argc == 6 && std::strcmp(argv[1], "confined") == 0;
  if (!hidden && !confined) {
    std::fprintf(stderr, "usage: stand_in_game hidden|confined X Y W H\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "stand_in_game: cannot open the display\n");
    return 1;
  }
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = StructureNotifyMask;
  const Window window = XCreateWindow(
      display, DefaultRootWindow(display), std::atoi(argv[2]), std::atoi(argv[3]),
      static_cast<unsigned>(std::atoi(argv[4])), static_cast<unsigned>(std::atoi(argv[5])), 0,
      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  if (hidden) XDefineCursor(display, window, InvisibleCursor(display, window));
  XMapRaised(display, window);
  WaitForMap(display, window);
  if (confined) {
    const int grabbed = XGrabPointer(display, window, False, PointerMotionMask, GrabModeAsync,
                                     GrabModeAsync, window, None, CurrentTime);
    if (grabbed != GrabSuccess) {
      std::fprintf(stderr, "stand_in_game: the pointer grab was refused (%d)\n", grabbed);
      return 1;
    }
  }
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  // Events are read only so the server never waits on this client.
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
