// The monitors of the simulated desktop, found by walking its list: the
// handle of Monitors[i] is i + 1.
#include "core/platform_seam.h"
#include "core/monitor_list.h"
#include "platform/sim/sim_desktop.h"

namespace corvale::platform {

using sim::Desktop;

TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  ++Desktop.Calls.MonitorFromPoint;
  const std::size_t i = MonitorHolding(Desktop.Monitors, point);
  return i < Desktop.Monitors.size() ? sim::HandleOf(i) : kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  ++Desktop.Calls.GetMonitorInfoW;
  if (!Desktop.MonitorInfoWorks || monitor == kNoMonitor || monitor > Desktop.Monitors.size()) {
    return false;
  }
  rect = Desktop.Monitors[monitor - 1];
  return true;
}

std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out) {
  ++Desktop.Calls.EnumDisplayMonitors;
  std::size_t count = 0;
  for (; count < Desktop.Monitors.size() && count < out.size(); ++count) {
    out[count] = Desktop.Monitors[count];
  }
  return count;
}

}  // namespace corvale::platform
