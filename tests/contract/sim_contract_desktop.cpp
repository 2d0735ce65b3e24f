#include "tests/contract/contract_desktop.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::contract {

std::u16string PrepareDesktop(const std::vector<TMonitorRect>& monitors, int argc, char** argv) {
  sim::Desktop.Monitors = monitors;
  sim::Desktop.CommandLine = JoinedWords(argc, argv, 0);
  return sim::Desktop.CommandLine;
}

}  // namespace corvale::contract
