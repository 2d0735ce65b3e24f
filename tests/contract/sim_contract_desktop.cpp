/*
 * Fills the global simulated desktop with the layout and command line under test, and gives the
 * suite its reasons to skip cases that would only read those stored values back.
 */
#include "tests/contract/contract_desktop.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::contract {

std::u16string PrepareDesktop(const std::vector<TMonitorRect>& monitors, int argc, char** argv) {
  sim::Desktop.Monitors = monitors;
  // Word 0, the program's own name, counts too: the whole command line is expected here.
  sim::Desktop.CommandLine = JoinedWords(argc, argv, 0);
  // A clock that moves on, as every real one does.
  sim::Desktop.ClockStepMs = 1;
  return sim::Desktop.CommandLine;
}

const char* NotMeaningfulHere(TContractCase which) {
  switch (which) {
    case TContractCase::CursorGoesWhereItIsPut:
      return "the simulated cursor is a field, set and read back";
    case TContractCase::CommandLineArrives:
      return "the simulated command line is the one this program stored";
  }
  // A case added to the enum without a reason above lands here and runs unskipped.
  return nullptr;
}

}  // namespace corvale::contract
