// What corvale does when it is started in a Wayland session, where an X
// client can neither read nor move the pointer.
#pragma once

#include <cstddef>

#include "app/linux/gnome_session/session_lines.h"

namespace corvale::app {

// True when the environment marks a Wayland session: WAYLAND_DISPLAY, or
// XDG_SESSION_TYPE "wayland" in any case.
bool EnvironmentIsWayland();

// The desktop this session's environment names (XDG_CURRENT_DESKTOP,
// SWAYSOCK).
session_lines::TWaylandDesktop CurrentDesktop();

// Why GNOME Shell cannot be served from here, in one line without
// "corvale: " (a session bus or shell that does not answer, a shell the
// extension does not serve), or nullptr when it can. shell: the running
// shell's major version, 0 when it could not be read.
const char* WhyGnomeCannotBeServed(int& shell, char* line, std::size_t size);

// In GNOME Shell, Corvale's extension does the work: it is switched on for
// this user, unless the user switched it off before, and corvale is done.
// Where that cannot be done it says why in one line. Elsewhere it says
// once that it cannot help there. Either way the session sees a clean
// end: the exit status is 0.
int ServeWaylandSession();

// Says in one line that corvale cannot help in this session (also for an
// X server that turns out to be Xwayland), and on KDE Plasma and wlroots
// desktops (sway and others) what the compositor itself does at a corner;
// the exit status is 0.
int ExplainWayland();

// corvale --settings: asks GNOME Shell to open the extension's settings
// page; elsewhere says that the words are the settings. 0 when opened.
int OpenSettings();

}  // namespace corvale::app
