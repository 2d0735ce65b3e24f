// The simulated desktop: a real backend of the platform services whose
// monitors, cursor, clock and command line tests set directly, and which
// counts every call made to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shared_types.h"

namespace corvale::sim {

struct TCallCounts {
  int GetCommandLineW = 0;
  int GetCursorPos = 0;
  int SetCursorPos = 0;
  int IsCursorShowing = 0;
  int MonitorFromPoint = 0;
  int GetMonitorInfoW = 0;
  int EnumDisplayMonitors = 0;
  int ReadClockMs = 0;
};

struct TDesktop {
  std::vector<TMonitorRect> Monitors;  // the handle of Monitors[i] is i + 1
  TScreenPoint Cursor;
  bool CursorReadable = true;          // false: GetCursorPos fails
  bool CursorSettable = true;          // false: SetCursorPos is refused
  bool CursorShowing = true;           // false: a program hides the cursor
  bool MonitorInfoWorks = true;        // false: GetMonitorInfoW fails
  std::int64_t ClockMs = 0;
  std::int64_t ClockStepMs = 0;        // how far the clock moves on at each read after it
  std::u16string CommandLine = u"corvale";
  TCallCounts Calls;
};

// The one desktop the platform services of this backend act on.
extern TDesktop Desktop;

// A fresh desktop with these monitors. The core's own state is the core's:
// tests that need it fresh call ResetCoreState themselves.
void Reset(std::vector<TMonitorRect> monitors = {});

// The handle the backend gives for a monitor of the current layout.
TMonitorHandle HandleOf(std::size_t index);

}  // namespace corvale::sim
