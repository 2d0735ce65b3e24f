// The monitors the shell last listed; the handle of the i-th is i + 1.
#include "platform/gnome_child/told_state.h"
#include "core/platform_seam.h"
#include "core/monitor_list.h"

namespace corvale::platform {

using gnome::Told;

// MonitorHolding answers the count when no monitor holds the point. The added 1 keeps the first
// monitor's handle apart from kNoMonitor, which is 0.
TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  const std::size_t i = MonitorHolding({Told.Monitors, Told.MonitorCount}, point);
  return i < Told.MonitorCount ? i + 1 : kNoMonitor;
}

// Zero is refused before the subtraction, which would wrap, and so is a handle beyond the current
// count.
bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor || monitor > Told.MonitorCount) return false;
  rect = Told.Monitors[monitor - 1];
  return true;
}

std::size_t EnumDisplayMonitors(std::span<TMonitorRect> out) {
  std::size_t count = 0;
  for (; count < Told.MonitorCount && count < out.size(); ++count) out[count] = Told.Monitors[count];
  return count;
}

}  // namespace corvale::platform
