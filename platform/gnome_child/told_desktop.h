// The desktop of the GNOME child: what GNOME Shell last told it over its
// pipe. The shell reads the pointer and the monitors and carries out moves;
// the child only decides. The platform services of this backend answer
// from this state; a move the tick makes reaches the shell through the
// tick's report.
#pragma once

#include <cstddef>
#include <span>

#include "core/shared_types.h"

namespace corvale::gnome {

// More monitors than any desk holds; those past it are not seen.
inline constexpr std::size_t kMostMonitors = 16;

// Replaces the layout with the first kMostMonitors of these.
void SetMonitors(std::span<const TMonitorRect> monitors);
std::span<const TMonitorRect> Monitors();

// Where the pointer stands, and whether the shell shows a cursor there,
// for the tick that follows.
void SetPointer(TScreenPoint pointer, bool shown = true);

}  // namespace corvale::gnome
