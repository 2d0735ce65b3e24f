#include "app/x11/event_loop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/x11/end_signals.h"
#include "app/x11/tick_timer.h"
#include "core/cursor_tick.h"
#include "platform/x11/x11_connection.h"

namespace corvale::x11app {
namespace {

// The tick interval. Poll from the command line is not applied: it takes
// effect only when the hidden window is activated, and on X11 there is no
// window to activate.
constexpr int kTickIntervalMs = 100;

void timTimer() { CheckCursor(); }

int SetupFailure(const char* what) {
  std::fprintf(stderr, "corvale: cannot create the %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int RunEventLoop() {
  const int tim = OpenTickTimer(kTickIntervalMs);
  if (tim < 0) return SetupFailure("timer");
  const int endSignals = OpenEndSignalFd();
  if (endSignals < 0) {
    close(tim);
    return SetupFailure("signal descriptor");
  }

  enum { kSignals, kTimer, kServer };
  pollfd waits[3] = {{endSignals, POLLIN, 0}, {tim, POLLIN, 0}, {x11::ConnectionFd(), POLLIN, 0}};
  for (;;) {
    if (poll(waits, 3, -1) < 0) continue;  // EINTR: wait again
    if (waits[kSignals].revents != 0) break;
    // Events first, so a layout change reaches the monitor table before the
    // tick looks at it. A lost connection ends the process in here.
    x11::DrainEvents(waits[kServer].revents != 0);
    // One tick per wake, however many were missed while the machine slept.
    if ((waits[kTimer].revents & POLLIN) && TakeExpirations(tim) > 0) timTimer();
  }
  close(endSignals);
  close(tim);
  return 0;
}

}  // namespace corvale::x11app
