#include "app/linux/gnome_session/wayland_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/linux/gnome_session/gnome_shell_bus.h"
#include "app/linux/gnome_session/shell_child.h"
#include "app/linux/gnome_session/wayland_session.h"

namespace corvale::app {
namespace {

void PrintExtensionLine(int state) {
  if (state < 0) {
    std::printf("  the shell does not answer on the session bus\n");
  } else if (state == 0) {
    std::printf("  the shell does not have the extension (not installed for it)\n");
  } else {
    std::printf("  extension: %s\n", gnome_shell::ExtensionStateWords(state));
  }
}

// What the extension last said of its child in the shell with that pid,
// one line in the runtime folder (gnome_extension/child_channel.js writes it):
// "not running: WHY; starting it again at HH:MM:SS" and the like. Empty
// when it said nothing.
void ChildSaid(long shell, char* out, std::size_t size) {
  out[0] = '\0';
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || shell <= 0) return;
  char path[4096];
  std::snprintf(path, sizeof path, "%s/corvale-gnome-%ld.state", runtime, shell);
  FILE* file = std::fopen(path, "r");
  if (!file) return;
  if (!std::fgets(out, static_cast<int>(size), file)) out[0] = '\0';
  std::fclose(file);
  out[std::strcspn(out, "\n")] = '\0';
}

// Whether the shell's child runs: the one line a user reads to know
// whether Corvale works right now.
void PrintChildLine(long shell) {
  const long child = FindShellsChild(shell);
  if (child > 0) {
    std::printf("  its helper corvale-gnome runs: pid %ld\n", child);
    return;
  }
  char said[512];
  ChildSaid(shell, said, sizeof said);
  if (said[0] != '\0') {
    std::printf("  its helper corvale-gnome does not run (the extension says: %s)\n", said);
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
  PrintChildLine(gnome_shell::ShellPid());
  PrintSettingsLines();
  return 0;
}

}  // namespace corvale::app
