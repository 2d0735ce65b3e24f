// Tells apart the sessions where an X client cannot move the pointer.
#pragma once

#include <X11/Xlib.h>

namespace corvale::x11app {

// WAYLAND_DISPLAY is set, or the session says it is a Wayland one (in
// any case: "wayland", "Wayland"). X
// clients there talk to Xwayland, whose pointer warps do not move the
// pointer the user sees.
bool EnvironmentIsWayland();

// The server itself is Xwayland (it offers the XWAYLAND extension), for a
// program started without the session's environment.
bool ServerIsXwayland(Display* display);

}  // namespace corvale::x11app
