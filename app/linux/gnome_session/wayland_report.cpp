#include "app/linux/gnome_session/wayland_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/linux/gnome_session/gnome_extension.h"
#include "app/linux/gnome_session/gnome_shell_bus.h"
#include "app/linux/printable_text.h"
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
  std::snprintf(path, sizeof path, "%s/%s%ld%s", runtime, gnome_shell::kStateFilePrefix, shell,
                gnome_shell::kStateFileSuffix);
  // Any program of the user may put something else at that path: only a
  // regular file of this user is read, never through a link, and a FIFO or
  // device never holds the report up.
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat file {};
  std::size_t held = 0;
  if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == getuid()) {
    while (held + 1 < size) {
      const ssize_t got = read(fd, out + held, size - 1 - held);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      held += static_cast<std::size_t>(got);
    }
  }
  close(fd);
  out[held] = '\0';
  out[std::strcspn(out, "\n")] = '\0';
  MakePrintable(out);
}

// Whether the shell's child runs: the one line a user reads to know
// whether Corvale works right now.
void PrintChildLine(long shell) {
  const long child = FindShellsChild(shell);
  if (child > 0) {
    std::printf("  its helper %s runs: pid %ld\n", gnome_shell::kChildName, child);
    return;
  }
  char said[512];
  ChildSaid(shell, said, sizeof said);
  if (said[0] != '\0') {
    std::printf("  its helper %s does not run (the extension says: %s)\n", gnome_shell::kChildName,
                said);
  } else {
    std::printf("  its helper %s does not run\n", gnome_shell::kChildName);
  }
}

void PrintSettingsLines() {
  std::printf("  Settings: corvale --settings (or gnome-extensions prefs %s);\n"
              "  they draw the monitors, the corners Corvale carries across, and with\n"
              "  Nearest and Scale the stretches of edges and the sides of seams it\n"
              "  carries too. There Lag 0 means no lag, while the word lag 0 means 500 ms.\n",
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
