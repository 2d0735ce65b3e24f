// The types the cursor logic and the platform services exchange across the
// seam. They carry Win32's shapes (POINT, RECT, HMONITOR), so the Windows
// backend hands them through as they are; the other backends translate.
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

// Which way the pointer went, each axis as -1, 0 or +1: from one sample to
// the next, or the way a push against the desktop's edge went.
struct TDirection {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TDirection&, const TDirection&) = default;
};

// The sign of a motion along one axis, from any signed amount.
template <class Amount>
constexpr std::int32_t SignOf(Amount v) {
  return (v > 0) - (v < 0);
}

// The way from one pixel to another. Compared, not subtracted, so no pair
// of coordinates can overflow.
constexpr TDirection DirectionFrom(TScreenPoint from, TScreenPoint to) {
  return {(to.X > from.X) - (to.X < from.X), (to.Y > from.Y) - (to.Y < from.Y)};
}

// Opaque identity of one monitor; equal handles mean the same monitor.
using TMonitorHandle = std::uintptr_t;
inline constexpr TMonitorHandle kNoMonitor = 0;

}  // namespace corvale
