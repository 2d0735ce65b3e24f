#include "platform/sim/sim_desktop.h"

#include <utility>

#include "core/core_state.h"
#include "platform/platform_services.h"

namespace corvale::sim {

TDesktop Desktop;

void Reset(std::vector<TMonitorRect> monitors) {
  Desktop = TDesktop{};
  Desktop.Monitors = std::move(monitors);
  ResetCoreState();
}

TMonitorHandle HandleOf(std::size_t index) { return index + 1; }

}  // namespace corvale::sim

namespace corvale::platform {

using sim::Desktop;

std::u16string_view GetCommandLineW() {
  ++Desktop.Calls.GetCommandLineW;
  return Desktop.CommandLine;
}

bool GetCursorPos(TScreenPoint& position) {
  ++Desktop.Calls.GetCursorPos;
  if (!Desktop.CursorReadable) return false;
  position = Desktop.Cursor;
  return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y) {
  ++Desktop.Calls.SetCursorPos;
  if (!Desktop.CursorSettable) return false;
  Desktop.Cursor = {x, y};
  return true;
}

TMonitorHandle MonitorFromPoint(TScreenPoint point) {
  ++Desktop.Calls.MonitorFromPoint;
  for (std::size_t i = 0; i < Desktop.Monitors.size(); ++i) {
    const TMonitorRect& r = Desktop.Monitors[i];
    if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom) {
      return sim::HandleOf(i);
    }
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

std::int64_t ReadClockMs() {
  ++Desktop.Calls.ReadClockMs;
  return Desktop.ClockMs;
}

}  // namespace corvale::platform
