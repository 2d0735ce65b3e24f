// The monitors the shell last listed; the handle of the i-th is i + 1.
#include "platform/gnome/told_state.h"
#include "core/platform_seam.h"

namespace corvale::platform {

using gnome::Told;

TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  for (std::size_t i = 0; i < Told.MonitorCount; ++i) {
    if (Contains(Told.Monitors[i], point)) return i + 1;
  }
  return kNoMonitor;
}

bool GetMonitorInfoW(TMonitorHandle monitor, TMonitorRect& rect) {
  if (monitor == kNoMonitor || monitor > Told.MonitorCount) return false;
  rect = Told.Monitors[monitor - 1];
  return true;
}

}  // namespace corvale::platform
