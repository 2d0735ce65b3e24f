// The simulated process: its command line and a clock the tests set, which
// stands still or moves on by a step at each read.
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::platform {

using sim::Desktop;

std::u16string_view GetCommandLineW() {
  ++Desktop.Calls.GetCommandLineW;
  return Desktop.CommandLine;
}

std::int64_t ReadClockMs() {
  ++Desktop.Calls.ReadClockMs;
  const std::int64_t now = Desktop.ClockMs;
  Desktop.ClockMs += Desktop.ClockStepMs;
  return now;
}

}  // namespace corvale::platform
