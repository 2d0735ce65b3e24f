#include "app/x11/wayland_report.h"

#include <cstdio>

#include "app/x11/gnome_shell_bus.h"
#include "app/x11/shell_child.h"
#include "app/x11/wayland_session.h"

namespace corvale::app {
namespace {

// The extension's state as the shell reports it (its ExtensionState
// numbers, the same from GNOME 43 on, with 7 and 8 added in 46).
const char* ExtensionStateWords(int state) {
  switch (state) {
    case 1: return "switched on and running";
    case 2: return "switched off";
    case 3: return "failed to load";
    case 4: return "not made for this GNOME Shell version";
    case 6: return "installed, not switched on";
    case 7: return "being switched off";
    case 8: return "being switched on";
    default: return "in an unknown state";
  }
}

void PrintExtensionLine(int state) {
  if (state < 0) {
    std::printf("  the shell does not answer on the session bus\n");
  } else if (state == 0) {
    std::printf("  the shell does not have the extension (not installed for it)\n");
  } else {
    std::printf("  extension: %s\n", ExtensionStateWords(state));
  }
}

// Whether the shell's child runs: the one line a user reads to know
// whether Corvale works right now.
void PrintChildLine(long child) {
  if (child > 0) {
    std::printf("  its helper corvale-gnome runs: pid %ld\n", child);
  } else {
    std::printf("  its helper corvale-gnome does not run\n");
  }
}

void PrintSettingsLines() {
  std::printf("  Settings: corvale --settings (or gnome-extensions prefs %s);\n"
              "  they draw the monitors and the corners Corvale carries across. There\n"
              "  Lag 0 means no lag, while the word lag 0 means 500 ms.\n",
              gnome_shell::kExtension);
}

}  // namespace

int ShowWaylandSession() {
  // The same line plain corvale gives, wherever Corvale cannot work.
  if (CurrentDesktop() != session_lines::TWaylandDesktop::Gnome) {
    std::printf("%s\n", session_lines::OtherDesktopLine(CurrentDesktop()));
    return 0;
  }
  int shell = 0;
  char line[512];
  const char* why = WhyGnomeCannotBeServed(shell, line, sizeof line);
  if (why && shell != 0) {
    std::printf("%s\n", why);
    return 0;
  }
  std::printf("GNOME Shell on Wayland: Corvale works there as the extension %s.\n",
              gnome_shell::kExtension);
  if (why) {
    std::printf("  %s\n", why);
    return 0;
  }
  PrintExtensionLine(gnome_shell::ExtensionState());
  PrintChildLine(FindShellsChild(gnome_shell::ShellPid()));
  PrintSettingsLines();
  return 0;
}

}  // namespace corvale::app
