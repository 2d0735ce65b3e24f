#include "app/x11/tick_timer.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace corvale::x11app {

int OpenTickTimer() { return timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK); }

bool StartTickTimer(int timerFd, int intervalMs) {
  itimerspec schedule{};
  schedule.it_interval.tv_sec = intervalMs / 1000;
  schedule.it_interval.tv_nsec = static_cast<long>(intervalMs % 1000) * 1000000;
  // The first expiry is one interval from now, as an absolute time; the
  // kernel then keeps every later one on the same grid.
  clock_gettime(CLOCK_MONOTONIC, &schedule.it_value);
  schedule.it_value.tv_sec += schedule.it_interval.tv_sec;
  schedule.it_value.tv_nsec += schedule.it_interval.tv_nsec;
  if (schedule.it_value.tv_nsec >= 1000000000) {
    schedule.it_value.tv_sec += 1;
    schedule.it_value.tv_nsec -= 1000000000;
  }
  return timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &schedule, nullptr) == 0;
}

void StopTickTimer(int timerFd) {
  const itimerspec stopped{};
  timerfd_settime(timerFd, 0, &stopped, nullptr);
}

unsigned long long TakeExpirations(int timerFd) {
  std::uint64_t expirations = 0;
  if (read(timerFd, &expirations, sizeof expirations) != sizeof expirations) return 0;
  return expirations;
}

}  // namespace corvale::x11app
