// The one line corvale says in a Wayland session where it cannot work,
// chosen from the environment's words and the shell's version alone: pure
// functions, so plain corvale and --show say the very same line and each
// case is tested on its own.
#pragma once

#include <cstddef>
#include <span>

namespace corvale::app::session_lines {

enum class TWaylandDesktop { Gnome, Plasma, Wlroots, Other };

// Whether WAYLAND_DISPLAY and XDG_SESSION_TYPE (either may be null) are
// those of a Wayland session: a display named, or the type wayland in any
// case. The GNOME preferences judge it alike (state_words.js).
bool IsWaylandSession(const char* waylandDisplay, const char* sessionType);

// The desktop from XDG_CURRENT_DESKTOP (its names separated by ':', such
// as "ubuntu:GNOME" or "labwc:wlroots", in any case) and SWAYSOCK (sway
// sets it and no XDG_CURRENT_DESKTOP); either may be null.
TWaylandDesktop DesktopFrom(const char* currentDesktop, const char* swaySocket);

// What a user of a Wayland desktop other than GNOME can expect there:
// corvale cannot run, and which of the compositor's own ways lets the
// pointer cross at a corner. Without "corvale: ".
const char* OtherDesktopLine(TWaylandDesktop desktop);

// The shells in served, in words: "43 to 51", or "43 to 48, 50 and 51"
// when the list has a gap.
void DescribeServedShells(std::span<const int> served, char* text, std::size_t size);

// For a shell the extension does not serve, the line that says so and
// what to do, without "corvale: "; false for a served one. An older shell
// (Ubuntu 22.04's GNOME 42) still has an X11 session to log in to; a newer
// one needs a newer Corvale (GNOME 50 and later have no X11 session).
bool UnservedShellLine(int shell, std::span<const int> served, char* line, std::size_t size);

}  // namespace corvale::app::session_lines
