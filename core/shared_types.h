// The types the cursor logic and the platform services exchange across the
// seam. They carry Win32's shapes (POINT, RECT, HMONITOR) because the logic
// was written against that API; the other backends translate to them.
#pragma once

#include <cstdint>

namespace corvale {

// A pixel of the virtual screen, in physical pixels. Monitors left of or
// above the primary monitor have negative coordinates.
struct TScreenPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};

// A monitor's whole rectangle. Right and Bottom are exclusive: the last
// column is Right - 1 and the last row Bottom - 1.
struct TMonitorRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TMonitorRect&, const TMonitorRect&) = default;
};

// Whether the pixel lies on the monitor.
inline bool Contains(const TMonitorRect& r, TScreenPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// Opaque identity of one monitor; equal handles mean the same monitor.
using TMonitorHandle = std::uintptr_t;
inline constexpr TMonitorHandle kNoMonitor = 0;

}  // namespace corvale
