// Which monitor of a list holds a pixel, for the code that works on a
// monitor list rather than asking the desktop: the barrier planner, the
// reports of what Corvale does and the backends that keep a list.
#pragma once

#include <cstddef>
#include <span>

#include "core/shared_types.h"

namespace corvale {

// The index of the first monitor holding p, as a desktop's own lookup
// answers where monitors overlap; monitors.size() when none holds it.
inline std::size_t MonitorHolding(std::span<const TMonitorRect> monitors, TScreenPoint p) {
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (Contains(monitors[i], p)) return i;
  }
  return monitors.size();
}

}  // namespace corvale
