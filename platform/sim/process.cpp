// The simulated process: its command line and a clock the tests set.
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
  return Desktop.ClockMs;
}

}  // namespace corvale::platform
