#include "tests/contract/contract_desktop.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::contract {

void PrepareDesktop(const std::vector<TMonitorRect>& monitors, const std::u16string& commandLine) {
  sim::Desktop.Monitors = monitors;
  sim::Desktop.CommandLine = commandLine;
}

}  // namespace corvale::contract
