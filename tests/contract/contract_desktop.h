// What each backend's contract test program provides: a way to bring its
// desktop into the layout under test. Real desktops are arranged from
// outside by the test desktop script, so theirs only check it is reachable.
#pragma once

#include <string>
#include <vector>

#include "core/shared_types.h"

namespace corvale::contract {

// The monitors the desktop should have, in the backend's own coordinates,
// and the program's whole command line as argc/argv saw it.
void PrepareDesktop(const std::vector<TMonitorRect>& monitors, const std::u16string& commandLine);

}  // namespace corvale::contract
