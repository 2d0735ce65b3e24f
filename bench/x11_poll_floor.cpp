// The least any X11 polling tool can do: wake every 100 ms and ask the
// server where the pointer is, nothing else. scripts/measure-process runs it
// beside corvale, so corvale's own share of CPU time and wake-ups shows.
//
//   x11_poll_floor               timer and one XQueryPointer per tick
//   x11_poll_floor timer-only    the timer alone
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool timerOnly = argc > 1 && std::strcmp(argv[1], "timer-only") == 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_poll_floor: cannot open the X display\n");
    return 1;
  }
  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  itimerspec every100ms{};
  every100ms.it_interval.tv_nsec = 100'000'000;
  every100ms.it_value.tv_nsec = 100'000'000;
  if (timer < 0 || timerfd_settime(timer, 0, &every100ms, nullptr) != 0) return 1;
  for (;;) {
    pollfd wait{timer, POLLIN, 0};
    if (poll(&wait, 1, -1) < 0) continue;
    std::uint64_t expirations = 0;
    if (read(timer, &expirations, sizeof expirations) < 0 || timerOnly) continue;
    Window root, child;
    int rootX, rootY, winX, winY;
    unsigned int buttons;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                  &buttons);
  }
}
