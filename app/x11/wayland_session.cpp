#include "app/x11/wayland_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern char** environ;

namespace corvale::app {
namespace {

constexpr const char* kExtension = "corvale@corvale.example.org";

// What a user of another Wayland desktop can expect there, in one line
// each: corvale cannot run, and which of the compositor's own ways lets the
// pointer cross at a corner.
constexpr const char* kNotOnPlasma =
    "corvale: this is a KDE Plasma Wayland session, where only KWin may move the pointer, so "
    "corvale cannot help; Plasma 5.27 carries a push of 2 px or more per report across a "
    "corner by itself, and Plasma 6 does so too once System Settings, Screen Edges has "
    "\"Edge barrier\" set to none and \"Corner barrier\" off";
constexpr const char* kNotOnWlroots =
    "corvale: this is a Wayland session of a wlroots compositor, where only the compositor may "
    "move the pointer, so corvale cannot help; the compositor itself moves a pointer pushed off "
    "every output onto the nearest output";
constexpr const char* kNotHere =
    "corvale: this is a Wayland session, where only the compositor may move the pointer; "
    "corvale serves X11 sessions, and GNOME Shell through its extension";

// XDG_CURRENT_DESKTOP lists the desktop's names, separated by ':'
// ("ubuntu:GNOME", "GNOME-Classic:GNOME", "labwc:wlroots"). Whether one
// of them is one of these, in any case.
bool DesktopNamed(std::initializer_list<const char*> wanted) {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  if (!desktops) return false;
  for (const char* name = desktops; *name;) {
    const char* end = std::strchr(name, ':');
    const std::size_t length = end ? static_cast<std::size_t>(end - name) : std::strlen(name);
    for (const char* one : wanted) {
      if (length == std::strlen(one) && strncasecmp(name, one, length) == 0) return true;
    }
    if (!end) break;
    name = end + 1;
  }
  return false;
}

bool DesktopIsGnome() { return DesktopNamed({"GNOME"}); }

// Runs a program found on PATH with exactly these arguments (no shell) and
// keeps the start of what it prints; its exit status, or -1 when it could
// not be run.
int Run(const char* const argv[], char* output, std::size_t size) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::size_t held = 0;
  if (spawned == 0) {
    for (;;) {
      char chunk[256];
      const ssize_t got = read(out[0], chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      for (ssize_t i = 0; i < got && held + 1 < size; ++i) output[held++] = chunk[i];
    }
  }
  close(out[0]);
  if (size > 0) output[held] = '\0';
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The value of a key of org.gnome.shell, as gsettings prints it; empty
// when it cannot be read.
void ReadShellSetting(const char* key, char* value, std::size_t size) {
  const char* const argv[] = {"gsettings", "get", "org.gnome.shell", key, nullptr};
  if (Run(argv, value, size) != 0 && size > 0) value[0] = '\0';
}

// A GVariant string array as gsettings prints it: ['a', 'b'].
bool ListNamesExtension(const char* list) {
  char quoted[64];
  std::snprintf(quoted, sizeof quoted, "'%s'", kExtension);
  return std::strstr(list, quoted) != nullptr;
}

// Through the shell's own D-Bus interface, as the Extensions app does.
bool EnableExtension() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "10",
                              "--dest", "org.gnome.Shell.Extensions",
                              "--object-path", "/org/gnome/Shell/Extensions",
                              "--method", "org.gnome.Shell.Extensions.EnableExtension",
                              kExtension, nullptr};
  char answer[64];
  // Just after log-on the shell may still be claiming its name or reading
  // its extensions, and then answers an error or false: ask again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) sleep(1);
    const int status = Run(argv, answer, sizeof answer);
    if (status < 0) return false;  // no gdbus to ask with
    if (status == 0 && std::strstr(answer, "true") != nullptr) return true;
  }
  return false;
}

int SwitchOnGnomeExtension() {
  // The user's own choices stand: the extension switched off, or every
  // extension switched off.
  char setting[8192];
  ReadShellSetting("disable-user-extensions", setting, sizeof setting);
  if (std::strncmp(setting, "true", 4) == 0) return 0;
  ReadShellSetting("disabled-extensions", setting, sizeof setting);
  if (ListNamesExtension(setting)) return 0;
  ReadShellSetting("enabled-extensions", setting, sizeof setting);
  if (ListNamesExtension(setting)) return 0;
  if (!EnableExtension()) {
    std::fprintf(stderr, "corvale: could not switch on the GNOME Shell extension %s\n",
                 kExtension);
  }
  return 0;
}

}  // namespace

bool EnvironmentIsWayland() {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (waylandDisplay && *waylandDisplay) return true;
  const char* sessionType = std::getenv("XDG_SESSION_TYPE");
  return sessionType && strcasecmp(sessionType, "wayland") == 0;
}

int ServeWaylandSession() {
  if (DesktopIsGnome()) return SwitchOnGnomeExtension();
  return ExplainWayland();
}

int ExplainWayland() {
  const char* line = kNotHere;
  if (DesktopNamed({"KDE"})) {
    line = kNotOnPlasma;
  } else if (DesktopNamed({"sway", "wlroots", "river", "labwc", "Wayfire"})) {
    line = kNotOnWlroots;
  }
  std::fprintf(stderr, "%s\n", line);
  return 0;
}

}  // namespace corvale::app
