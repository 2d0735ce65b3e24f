// The X11 backend's desktop is a real X server laid out from outside by the
// test desktop script; here it only has to be reachable.
#include <cstdio>
#include <cstdlib>

#include "tests/contract/contract_desktop.h"
#include "platform/x11/connection.h"

namespace corvale::contract {

std::u16string PrepareDesktop(const std::vector<TMonitorRect>&, int argc, char** argv) {
  if (x11::OpenDisplay(nullptr) != x11::TOpenResult::Opened) {
    std::fprintf(stderr, "cannot open the X display \"%s\" with RandR 1.5\n", XDisplayName(nullptr));
    std::exit(1);
  }
  return JoinedWords(argc, argv, 0);
}

const char* NotMeaningfulHere(TContractCase) { return nullptr; }

}  // namespace corvale::contract
