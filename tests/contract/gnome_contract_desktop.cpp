// The GNOME child's desktop is what the shell tells it: here the test
// tells it the layout, as the extension does with its first request.
#include "platform/gnome/told_desktop.h"
#include "tests/contract/contract_desktop.h"

namespace corvale::contract {

void PrepareDesktop(const std::vector<TMonitorRect>& monitors, const std::u16string&) {
  gnome::SetMonitors(monitors);
}

}  // namespace corvale::contract
