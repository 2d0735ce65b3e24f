/*
 * Copies what it is told into Told, so the caller's span need not outlive the call; Monitors() is
 * a view of that array, which the next SetMonitors overwrites.
 */
#include "platform/gnome_child/told_desktop.h"

#include "platform/gnome_child/told_state.h"

namespace corvale::gnome {

TToldState Told;

void SetMonitors(std::span<const TMonitorRect> monitors) {
  Told.MonitorCount = monitors.size() < kMostMonitors ? monitors.size() : kMostMonitors;
  for (std::size_t i = 0; i < Told.MonitorCount; ++i) Told.Monitors[i] = monitors[i];
}

std::span<const TMonitorRect> Monitors() { return {Told.Monitors, Told.MonitorCount}; }

void SetPointer(TScreenPoint pointer, bool shown) {
  Told.Pointer = pointer;
  Told.PointerKnown = true;
  Told.CursorShown = shown;
}

}  // namespace corvale::gnome
