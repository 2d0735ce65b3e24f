// The monitors of the simulated desktop, found by walking its list: the
// handle of Monitors[i] is i + 1.
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::platform {

using sim::Desktop;

TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  ++Desktop.Calls.MonitorFromPoint;
  for (std::size_t i = 0; i < Desktop.Monitors.size(); ++i) {
    if (Contains(Desktop.Monitors[i], point)) return sim::HandleOf(i);
  }
  return kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  ++Desktop.Calls.GetMonitorInfoW;
  if (!Desktop.MonitorInfoWorks || monitor == kNoMonitor || monitor > Desktop.Monitors.size()) {
    return false;
  }
  rect = Desktop.Monitors[monitor - 1];
  return true;
}

}  // namespace corvale::platform
