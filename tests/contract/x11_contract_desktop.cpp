// The X11 backend's desktop is a real X server laid out from outside by the
// test desktop script; here it only has to be reachable.
#include <cstdio>
#include <cstdlib>

#include "tests/contract/contract_desktop.h"
#include "platform/x11/connection.h"

namespace corvale::contract {

void PrepareDesktop(const std::vector<TMonitorRect>&, const std::u16string&) {
  if (x11::OpenDisplay(nullptr) != x11::TOpenResult::Opened) {
    std::fprintf(stderr, "cannot open the X display \"%s\" with RandR 1.5\n", XDisplayName(nullptr));
    std::exit(1);
  }
}

}  // namespace corvale::contract
