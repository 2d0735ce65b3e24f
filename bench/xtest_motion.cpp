// Moves the pointer as a mouse does, through XTEST relative motion, so
// that programs watching device events see it. bench/compare_x11_peer
// drives its windows with it.
//
//   xtest_motion steady HZ SECONDS   a small square walked at HZ steps a second
//   xtest_motion bursts SECONDS      1000 Hz for 200 ms, then 800 ms still, again
//   xtest_motion push X Y SECONDS    placed at X,Y, then 125 steps a second
//                                    toward -x, against whatever edge is there
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long kNsPerSecond = 1'000'000'000;

// Steps of a 2-pixel square: the pointer never wanders off.
constexpr int kSquare[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};

void AddNs(timespec& t, long ns) {
  t.tv_nsec += ns;
  while (t.tv_nsec >= kNsPerSecond) {
    t.tv_nsec -= kNsPerSecond;
    ++t.tv_sec;
  }
}

double SecondsSince(const timespec& start) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) +
         static_cast<double>(now.tv_nsec - start.tv_nsec) / kNsPerSecond;
}

// Calls step(n) hz times a second on a fixed schedule for that long;
// step says whether to move at that instant.
template <typename TStep>
void Drive(Display* display, int hz, double seconds, TStep step) {
  timespec start, next;
  clock_gettime(CLOCK_MONOTONIC, &start);
  next = start;
  for (long n = 0; SecondsSince(start) < seconds; ++n) {
    int dx = 0, dy = 0;
    if (step(n, dx, dy)) {
      XTestFakeRelativeMotionEvent(display, dx, dy, CurrentTime);
      XFlush(display);
    }
    AddNs(next, kNsPerSecond / hz);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: xtest_motion steady HZ SECONDS | bursts SECONDS | push X Y SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  Display* display = XOpenDisplay(nullptr);
  int eventBase, errorBase, major, minor;
  if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "xtest_motion: no X display with XTEST\n");
    return 1;
  }
  const char* mode = argv[1];
  if (std::strcmp(mode, "steady") == 0 && argc == 4) {
    const int hz = std::atoi(argv[2]);
    if (hz <= 0) return Usage();
    Drive(display, hz, std::atof(argv[3]), [](long n, int& dx, int& dy) {
      dx = kSquare[n % 4][0];
      dy = kSquare[n % 4][1];
      return true;
    });
  } else if (std::strcmp(mode, "bursts") == 0 && argc == 3) {
    Drive(display, 1000, std::atof(argv[2]), [](long n, int& dx, int& dy) {
      dx = kSquare[n % 4][0];
      dy = kSquare[n % 4][1];
      return n % 1000 < 200;
    });
  } else if (std::strcmp(mode, "push") == 0 && argc == 5) {
    XTestFakeMotionEvent(display, -1, std::atoi(argv[2]), std::atoi(argv[3]), CurrentTime);
    XFlush(display);
    Drive(display, 125, std::atof(argv[4]), [](long, int& dx, int& dy) {
      dx = -1;
      dy = 0;
      return true;
    });
  } else {
    return Usage();
  }
  XCloseDisplay(display);
  return 0;
}
