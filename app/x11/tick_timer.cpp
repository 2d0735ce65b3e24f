#include "app/x11/tick_timer.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace corvale::x11app {

int OpenTickTimer(int intervalMs) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd < 0) return -1;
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
  if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &schedule, nullptr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

unsigned long long TakeExpirations(int timerFd) {
  std::uint64_t expirations = 0;
  if (read(timerFd, &expirations, sizeof expirations) != sizeof expirations) return 0;
  return expirations;
}

}  // namespace corvale::x11app
