// The clock Linux answers itself, shared by the X11 program and the GNOME
// child.
#include <time.h>

#include "core/platform_seam.h"

namespace corvale::platform {

// CLOCK_MONOTONIC does not move when the wall clock is set, so setting the
// clock back never holds moves back.
std::int64_t ReadClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace corvale::platform
