/*
 * Reset assigns a whole new TDesktop, so call counts, clock and failure switches start over too.
 */
#include "platform/sim/sim_desktop.h"

#include <utility>


namespace corvale::sim {

TDesktop Desktop;

void Reset(std::vector<TMonitorRect> monitors) {
  Desktop = TDesktop{};
  Desktop.Monitors = std::move(monitors);
}

TMonitorHandle HandleOf(std::size_t index) { return index + 1; }

}  // namespace corvale::sim
