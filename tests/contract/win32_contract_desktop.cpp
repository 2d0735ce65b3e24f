// Win32 under Wine: the test desktop script arranges the monitors from
// outside before the program starts, so this only checks that Wine sees
// as many monitors as the layout has.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/contract/contract_desktop.h"

namespace corvale::contract {

std::u16string PrepareDesktop(const std::vector<TMonitorRect>& monitors, int argc, char** argv) {
  const int count = GetSystemMetrics(SM_CMONITORS);
  if (count != static_cast<int>(monitors.size())) {
    std::fprintf(stderr, "the desktop has %d monitors, the layout %d: is DISPLAY the test desktop?\n",
                 count, static_cast<int>(monitors.size()));
    std::exit(1);
  }
  return JoinedWords(argc, argv, 0);
}

const char* NotMeaningfulHere(TContractCase) { return nullptr; }

}  // namespace corvale::contract
