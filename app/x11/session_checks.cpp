/*
 * Detects Wayland in two ways: from the environment, which needs no connection, and from the
 * server's extension list on an open display.
 */
#include "app/x11/session_checks.h"

#include <strings.h>

#include <cstdlib>

namespace corvale::x11app {

bool EnvironmentIsWayland() {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  // Set but empty counts as unset.
  if (waylandDisplay && *waylandDisplay) return true;
  const char* sessionType = std::getenv("XDG_SESSION_TYPE");
  return sessionType && strcasecmp(sessionType, "wayland") == 0;
}

bool ServerIsXwayland(Display* display) {
  int opcode = 0, eventBase = 0, errorBase = 0;
  return XQueryExtension(display, "XWAYLAND", &opcode, &eventBase, &errorBase);
}

}  // namespace corvale::x11app
