/*
 * Decides what a start in a Wayland session does and prints the reason on stderr when it cannot
 * help. CurrentDesktop splits the paths: GNOME is reached over the session bus, other desktops get
 * a fixed sentence. Switching the extension on and opening its settings both wait until
 * WhyGnomeCannotBeServed returns null. A start that could not help still returns 0, while
 * OpenSettings returns 1.
 */
#include "app/linux/gnome_session/wayland_session.h"

#include <cstdio>
#include <cstdlib>

#include "app/linux/gnome_session/gnome_shell_bus.h"

namespace corvale::app {
namespace {

constexpr const char* kBusSilent =
    "the session bus does not answer, so corvale cannot reach GNOME Shell; log out and in "
    "again";
constexpr const char* kShellSilent =
    "GNOME Shell does not answer on the session bus, so corvale cannot ask it to switch its "
    "extension on";

// Being in either list, or having all extensions switched off, ends SwitchOnGnomeExtension quietly
// with 0, so a later start never overrides the user.
bool SwitchedOnOrOffBefore() {
  return gnome_shell::UserExtensionsSwitchedOff() ||
         gnome_shell::ExtensionListed("disabled-extensions") ||
         gnome_shell::ExtensionListed("enabled-extensions");
}

int SwitchOnGnomeExtension() {
  // A shell outside the extension's list would refuse it: switching it on
  // would only look like help. Say what to do instead.
  int shell = 0;
  // The reason returned may point into this buffer, so it has to outlive the message.
  char line[512];
  if (const char* why = WhyGnomeCannotBeServed(shell, line, sizeof line)) {
    std::fprintf(stderr, "corvale: %s\n", why);
    return 0;
  }
  // The user's own choices stand.
  if (SwitchedOnOrOffBefore()) return 0;
  if (!gnome_shell::EnableExtension()) {
    std::fprintf(stderr, "corvale: could not switch on the GNOME Shell extension %s\n",
                 gnome_shell::kExtension);
  }
  return 0;
}

}  // namespace

bool EnvironmentIsWayland() {
  return session_lines::IsWaylandSession(std::getenv("WAYLAND_DISPLAY"),
                                         std::getenv("XDG_SESSION_TYPE"));
}

session_lines::TWaylandDesktop CurrentDesktop() {
  return session_lines::DesktopFrom(std::getenv("XDG_CURRENT_DESKTOP"), std::getenv("SWAYSOCK"));
}

const char* WhyGnomeCannotBeServed(int& shell, char* line, std::size_t size) {
  shell = 0;
  // The bus is asked first because RunningShellMajor retries a second apart; a silent bus is
  // reported without that wait.
  if (!gnome_shell::SessionBusAnswers()) return kBusSilent;
  shell = gnome_shell::RunningShellMajor();
  if (shell == 0) return kShellSilent;
  // Only this reason comes with a nonzero shell, which is how ShowWaylandSession tells it from the
  // two silent cases.
  if (session_lines::UnservedShellLine(shell, gnome_shell::kServedShells, line, size)) return line;
  return nullptr;
}

int ServeWaylandSession() {
  if (CurrentDesktop() == session_lines::TWaylandDesktop::Gnome) return SwitchOnGnomeExtension();
  return ExplainWayland();
}

int ExplainWayland() {
  std::fprintf(stderr, "corvale: %s\n", session_lines::OtherDesktopLine(CurrentDesktop()));
  return 0;
}

int OpenSettings() {
  // Both tests are needed: a GNOME session on X11 can name the same desktop.
  if (!EnvironmentIsWayland() || CurrentDesktop() != session_lines::TWaylandDesktop::Gnome) {
    std::fprintf(stderr,
                 "corvale: --settings opens the settings of Corvale's GNOME Shell extension, "
                 "in GNOME on Wayland; here corvale's settings are its words (corvale --help)\n");
    return 1;
  }
  int shell = 0;
  char line[512];
  if (const char* why = WhyGnomeCannotBeServed(shell, line, sizeof line)) {
    std::fprintf(stderr, "corvale: %s\n", why);
    return 1;
  }
  if (!gnome_shell::OpenExtensionPrefs()) {
    std::fprintf(stderr,
                 "corvale: GNOME Shell did not open the settings; try gnome-extensions prefs "
                 "%s\n",
                 gnome_shell::kExtension);
    return 1;
  }
  return 0;
}

}  // namespace corvale::app
