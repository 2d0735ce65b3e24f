// Types shared by the cursor logic and the platform services, and the two
// process-wide variables the logic works on.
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

// Opaque identity of one monitor; equal handles mean the same monitor.
using TMonitorHandle = std::uintptr_t;
inline constexpr TMonitorHandle kNoMonitor = 0;

struct TSettings {
  bool Corners = false;      // moves start only from the corner bands
  double Lag = 0.0;          // minimum time between two moves, in days
  std::int32_t Poll = 0;     // timer interval applied on activation, in ms
};

struct TCursorState {
  TScreenPoint LastPos;      // position remembered by the previous tick
  double LastJump = 0.0;     // clock reading at the last move the lag allowed
};

// Zeroed at start: Corners off and no lag, which are also the values when
// the command line names neither.
inline TSettings Settings;
inline TCursorState CursorState;

}  // namespace corvale
