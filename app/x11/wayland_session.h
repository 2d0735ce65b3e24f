// What corvale does when it is started in a Wayland session, where an X
// client can neither read nor move the pointer.
#pragma once

namespace corvale::app {

// True when the environment marks a Wayland session: WAYLAND_DISPLAY, or
// XDG_SESSION_TYPE "wayland" in any case.
bool EnvironmentIsWayland();

// In GNOME Shell, Corvale's extension does the work: it is switched on for
// this user, unless the user switched it off before, and corvale is done.
// A shell the extension does not serve, or a bus or shell that does not
// answer, gets one line saying so and what to do. Elsewhere it says once
// that it cannot help there. Either way the session sees a clean end: the
// exit status is 0.
int ServeWaylandSession();

// Says in one line that corvale cannot help in this session (also for an
// X server that turns out to be Xwayland), and on KDE Plasma and wlroots
// desktops (sway and others) what the compositor itself does at a corner;
// the exit status is 0.
int ExplainWayland();

// corvale --settings: asks GNOME Shell to open the extension's settings
// page; elsewhere says that the words are the settings. 0 when opened.
int OpenSettings();

// corvale --show in a Wayland session: under a GNOME Shell the extension
// serves, the state of Corvale's extension, whether its helper runs and
// the way to its settings; elsewhere the very line plain corvale says. Printed to stdout; the exit status is 0.
int ShowWaylandSession();

}  // namespace corvale::app
