// Moves and reads the X pointer as a device would, for the tests and the
// measurements: XTEST motion raises the same device events as a real
// mouse, where a warp (xdotool mousemove) raises none.
//
//   pointer place X Y                      absolute motion to X,Y (root coordinates)
//   pointer read                           prints "X,Y"
//   pointer nudge DX DY                    relative motion by (DX,DY), once
//   pointer shake HZ SECONDS DX DY         relative motion, (DX,DY) then back, HZ times a second
//   pointer bursts HZ SECONDS DX DY        shake for the first fifth of each second, then rest
//   pointer push HZ SECONDS DX DY          relative motion by (DX,DY) every time
//   pointer holder                         prints the pid named by the corvale
//                                          holding the display, "none" if none
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

int Usage() {
  std::fputs(
      "usage: pointer place X Y | pointer read | pointer nudge DX DY |\n"
      "       pointer shake|bursts|push HZ SECONDS DX DY | pointer holder\n",
      stderr);
  return 2;
}

bool ReadInt(const char* text, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < -1000000 || n > 1000000) return false;
  value = static_cast<int>(n);
  return true;
}

int Place(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XSync(display, False);
  return 0;
}

int Nudge(Display* display, int dx, int dy) {
  XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
  XSync(display, False);
  return 0;
}

int Read(Display* display) {
  Window root = None, child = None;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy,
                     &buttons)) {
    return 1;
  }
  std::printf("%d,%d\n", x, y);
  return 0;
}

// The pid on the window that owns corvale's selection: the state a test
// waits for before it treats a started copy as up.
int Holder(Display* display) {
  char name[32];
  std::snprintf(name, sizeof name, "_CORVALE_S%d", DefaultScreen(display));
  const Window owner = XGetSelectionOwner(display, XInternAtom(display, name, False));
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  long pid = 0;
  if (owner != None &&
      XGetWindowProperty(display, owner, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &value) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1) {
    pid = *reinterpret_cast<long*>(value);
  }
  if (value) XFree(value);
  if (owner == None) {
    std::puts("none");
  } else {
    std::printf("%ld\n", pid);
  }
  return 0;
}

enum class TMotion { kShake, kBursts, kPush };

// Steps on a fixed schedule of the monotonic clock, so the rate holds
// however long each step takes.
int Move(Display* display, TMotion motion, int hz, int seconds, int dx, int dy) {
  const long stepNs = 1000000000L / hz;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  const long long steps = static_cast<long long>(hz) * seconds;
  for (long long i = 0; i < steps; ++i) {
    const bool resting = motion == TMotion::kBursts && i % hz >= hz / 5;
    const int sign = (motion != TMotion::kPush && i % 2 == 1) ? -1 : 1;
    if (!resting) {
      XTestFakeRelativeMotionEvent(display, sign * dx, sign * dy, CurrentTime);
      XFlush(display);
    }
    next.tv_nsec += stepNs;
    while (next.tv_nsec >= 1000000000L) {
      next.tv_nsec -= 1000000000L;
      next.tv_sec += 1;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  int a = 0, b = 0, c = 0, d = 0;
  const bool place = command == "place" && argc == 4 && ReadInt(argv[2], a) && ReadInt(argv[3], b);
  const bool read = command == "read" && argc == 2;
  const bool holder = command == "holder" && argc == 2;
  const bool nudge = command == "nudge" && argc == 4 && ReadInt(argv[2], a) && ReadInt(argv[3], b);
  const bool move = (command == "shake" || command == "bursts" || command == "push") && argc == 6 &&
                    ReadInt(argv[2], a) &&
                    ReadInt(argv[3], b) && ReadInt(argv[4], c) && ReadInt(argv[5], d) && a > 0 &&
                    a <= 100000 && b >= 0;
  if (!place && !read && !nudge && !move && !holder) return Usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pointer: cannot open display \"%s\"\n", XDisplayName(nullptr));
    return 1;
  }
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!read && !holder && !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fputs("pointer: the X server lacks XTEST\n", stderr);
    return 1;
  }
  int status = 0;
  if (place) status = Place(display, a, b);
  if (read) status = Read(display);
  if (holder) status = Holder(display);
  if (nudge) status = Nudge(display, a, b);
  if (move) {
    const TMotion motion = command == "shake"    ? TMotion::kShake
                           : command == "bursts" ? TMotion::kBursts
                                                 : TMotion::kPush;
    status = Move(display, motion, a, b, c, d);
  }
  XCloseDisplay(display);
  return status;
}
