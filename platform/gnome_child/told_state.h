// The backend's one state, shared by its files and no one else.
#pragma once

#include <cstddef>

#include "core/shared_types.h"
#include "platform/gnome_child/told_desktop.h"

namespace corvale::gnome {

struct TToldState {
  TMonitorRect Monitors[kMostMonitors];
  std::size_t MonitorCount = 0;
  TScreenPoint Pointer;
  bool PointerKnown = false;
  bool CursorShown = true;
};

extern TToldState Told;

}  // namespace corvale::gnome
