/*
 * Turns the session's environment strings and the shell's version into a desktop kind and a
 * finished sentence, without reading the environment or printing anything itself. DesktopFrom's
 * answer picks a fixed sentence in OtherDesktopLine; for GNOME, UnservedShellLine builds one in
 * the caller's buffer. The served list has to be in ascending order: runs are found by comparing
 * neighbours, and the last entry is taken as the newest shell.
 */
#include "app/linux/gnome_session/session_lines.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace corvale::app::session_lines {
namespace {

constexpr const char* kNotOnPlasma =
    "this is a KDE Plasma Wayland session, where only KWin may move the pointer, so "
    "corvale cannot help; Plasma 5.27 carries a push of 2 px or more per report across a "
    "corner by itself, and Plasma 6 does so too once System Settings, Screen Edges has "
    "\"Edge barrier\" set to none and \"Corner barrier\" off";
constexpr const char* kNotOnWlroots =
    "this is a Wayland session of a wlroots compositor, where only the compositor may "
    "move the pointer, so corvale cannot help; the compositor itself moves a pointer pushed off "
    "every output onto the nearest output";
constexpr const char* kNotHere =
    "this is a Wayland session, where only the compositor may move the pointer; "
    "corvale serves X11 sessions, and GNOME Shell through its extension";

// Whether one of the ':'-separated names in desktops is one of wanted, in
// any case.
bool Named(const char* desktops, std::initializer_list<const char*> wanted) {
  if (!desktops) return false;
  for (const char* name = desktops; *name;) {
    const char* end = std::strchr(name, ':');
    const std::size_t length = end ? static_cast<std::size_t>(end - name) : std::strlen(name);
    for (const char* one : wanted) {
      // The lengths are compared first so that only a whole name matches: the second name in
      // "ubuntu:GNOME" has length 5 and matches GNOME, while "GNOME-Classic" has 13 and does not.
      if (length == std::strlen(one) && strncasecmp(name, one, length) == 0) return true;
    }
    if (!end) break;
    name = end + 1;
  }
  return false;
}

bool Serves(std::span<const int> served, int shell) {
  for (const int one : served) {
    if (one == shell) return true;
  }
  return false;
}

}  // namespace

bool IsWaylandSession(const char* waylandDisplay, const char* sessionType) {
  // A named display decides alone, even when the session type says something else.
  if (waylandDisplay && *waylandDisplay) return true;
  return sessionType && strcasecmp(sessionType, "wayland") == 0;
}

TWaylandDesktop DesktopFrom(const char* currentDesktop, const char* swaySocket) {
  // GNOME and KDE come first, so a SWAYSOCK that is also set cannot turn either into Wlroots.
  if (Named(currentDesktop, {"GNOME"})) return TWaylandDesktop::Gnome;
  if (Named(currentDesktop, {"KDE"})) return TWaylandDesktop::Plasma;
  if ((swaySocket && *swaySocket) ||
      Named(currentDesktop, {"sway", "wlroots", "river", "labwc", "Wayfire"})) {
    return TWaylandDesktop::Wlroots;
  }
  return TWaylandDesktop::Other;
}

const char* OtherDesktopLine(TWaylandDesktop desktop) {
  switch (desktop) {
    case TWaylandDesktop::Plasma: return kNotOnPlasma;
    case TWaylandDesktop::Wlroots: return kNotOnWlroots;
    // Gnome lands here as well as Other: ExplainWayland passes on whatever desktop it finds when
    // the X server is Xwayland.
    default: return kNotHere;
  }
}

void DescribeServedShells(std::span<const int> served, char* text, std::size_t size) {
  if (size == 0) return;
  const std::size_t count = served.size();
  std::size_t used = 0;
  text[0] = '\0';
  // Runs of three or more read "43 to 48"; shorter ones are named one by
  // one.
  for (std::size_t first = 0; first < count && used < size;) {
    std::size_t last = first;
    while (last + 1 < count && served[last + 1] == served[last] + 1) ++last;
    // A run of two is cut back to its first entry, and the second gets its own pass: 43 to 48, 50,
    // 51 gives "43 to 48", then ", 50", then " and 51".
    if (last < first + 2) last = first;
    const char* joint = first == 0 ? "" : last + 1 == count ? " and " : ", ";
    const int written =
        last == first
            ? std::snprintf(text + used, size - used, "%s%d", joint, served[first])
            : std::snprintf(text + used, size - used, "%s%d to %d", joint, served[first],
                            served[last]);
    if (written < 0) break;
    // snprintf returns the length it wanted even when the text was cut, so used can pass size; the
    // loop condition then stops before size - used could wrap round.
    used += static_cast<std::size_t>(written);
    first = last + 1;
  }
}

bool UnservedShellLine(int shell, std::span<const int> served, char* line, std::size_t size) {
  // Version 0 means unknown, so nothing is claimed about it. The empty check must come before
  // served.back(), which is undefined on an empty span. On false, line is left unwritten.
  if (shell == 0 || served.empty() || Serves(served, shell)) return false;
  char names[64];
  DescribeServedShells(served, names, sizeof names);
  if (shell > served.back()) {
    std::snprintf(line, size,
                  "this Corvale is older than GNOME Shell %d: its extension serves GNOME %s, "
                  "and the shell refuses it; install a Corvale release whose extension names "
                  "GNOME %d",
                  shell, names, shell);
  } else {
    std::snprintf(line, size,
                  "this Corvale's GNOME Shell extension serves GNOME %s, not GNOME %d; corvale "
                  "works in an X11 session (on Ubuntu, \"Ubuntu on Xorg\" at the log-in screen)",
                  names, shell);
  }
  return true;
}

}  // namespace corvale::app::session_lines
