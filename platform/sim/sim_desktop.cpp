#include "platform/sim/sim_desktop.h"

#include <utility>

#include "core/core_state.h"

namespace corvale::sim {

TDesktop Desktop;

void Reset(std::vector<TMonitorRect> monitors) {
  Desktop = TDesktop{};
  Desktop.Monitors = std::move(monitors);
  ResetCoreState();
}

TMonitorHandle HandleOf(std::size_t index) { return index + 1; }

}  // namespace corvale::sim
