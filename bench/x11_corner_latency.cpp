// Latency from a push into a live corner to the pointer on the other
// monitor, as a hand with a mouse meets it: the pointer runs at HZ reports
// a second (XTEST relative motion, which raises device events and meets
// pointer barriers as a mouse does) towards the corner pixel X,Y by DX,DY
// per report, and the report that would carry it past the corner is the
// push, timed from the moment it is sent. The pointer keeps being pushed
// until whatever carries it across (corvale, the peer, nothing) has moved
// it off the corner, seen as the server's motion events on the root
// window: a warp raises them as a device does.
//
//   x11_corner_latency HZ TRIALS X Y DX DY     prints "median p90 missed", the
//                                              first two in ms ("-" when
//                                              every trial missed)
//   x11_corner_latency HZ TRIALS X Y DX DY query
//                                              the same, reading the pointer
//                                              every 0.1 ms instead: over
//                                              another client's window that
//                                              takes the motion events (Wine's)
//                                              the root gets none
//
// Each trial starts at a random phase against any program's timer. A trial
// in which nothing moves the pointer within a second counts as missed.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Waits until deadlineMs for a motion event that puts the pointer anywhere
// but at the corner; true when one came.
bool LeftCorner(Display* display, int x, int y, double deadlineMs) {
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MotionNotify &&
          (event.xmotion.x_root != x || event.xmotion.y_root != y)) {
        return true;
      }
    }
    const double left = deadlineMs - NowMs();
    if (left <= 0) return false;
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    poll(&wait, 1, static_cast<int>(left) + 1);
  }
}

// The same, asking the server where the pointer is every 0.1 ms.
bool QueriedOffCorner(Display* display, int x, int y, double deadlineMs) {
  const Window root = DefaultRootWindow(display);
  for (;;) {
    Window shownRoot = None, child = None;
    int px = 0, py = 0, wx = 0, wy = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, root, &shownRoot, &child, &px, &py, &wx, &wy, &buttons);
    if (px != x || py != y) return true;
    if (NowMs() >= deadlineMs) return false;
    timespec pause{0, 100000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool query = argc == 8 && std::string_view(argv[7]) == "query";
  if (argc != 7 && !query) {
    std::fputs("usage: x11_corner_latency HZ TRIALS X Y DX DY [query]\n", stderr);
    return 2;
  }
  const int hz = std::atoi(argv[1]), trials = std::atoi(argv[2]);
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
  const int dx = std::atoi(argv[5]), dy = std::atoi(argv[6]);
  if (hz <= 0 || trials <= 0 || (dx == 0 && dy == 0)) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("x11_corner_latency: cannot open the X display\n", stderr);
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, PointerMotionMask);
  const double stepMs = 1000.0 / hz;
  constexpr int kSteps = 12;  // reports on the way to the corner
  std::vector<double> latencies;
  int missed = 0;
  std::srand(12345);
  for (int trial = 0; trial < trials; ++trial) {
    // kSteps reports from the start end one pixel past the corner.
    XTestFakeMotionEvent(display, DefaultScreen(display), x - kSteps * dx + Sign(dx),
                         y - kSteps * dy + Sign(dy), CurrentTime);
    XSync(display, True);
    timespec phase{0, (150 + std::rand() % 150) * 1000000L};
    nanosleep(&phase, nullptr);
    XSync(display, True);  // drops the events of the placing
    double next = NowMs();
    double pushedAt = 0;
    bool crossed = false;
    for (int step = 1; !crossed; ++step) {
      if (step == kSteps) pushedAt = NowMs();
      XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
      XFlush(display);
      next += stepMs;
      if (step < kSteps) {
        const double wait = next - NowMs();
        if (wait > 0) {
          timespec pause{0, static_cast<long>(wait * 1e6)};
          nanosleep(&pause, nullptr);
        }
        XSync(display, True);  // drops the motion on the way
        continue;
      }
      const bool left = query ? QueriedOffCorner(display, x, y, next) : LeftCorner(display, x, y, next);
      if (left) {
        latencies.push_back(NowMs() - pushedAt);
        crossed = true;
      } else if (NowMs() - pushedAt > 1000) {
        ++missed;
        break;
      }
    }
  }
  XCloseDisplay(display);
  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) {
    std::printf("- - %d\n", missed);
    return 0;
  }
  auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
  std::printf("%.2f %.2f %d\n", at(0.5), at(0.9), missed);
  return 0;
}
