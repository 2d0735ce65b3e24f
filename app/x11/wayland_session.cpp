#include "app/x11/wayland_session.h"

#include <dirent.h>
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

// The GNOME Shell releases the extension lists in its metadata; the shell
// refuses it in any other.
constexpr int kServedShells[] = {CORVALE_GNOME_SHELL_VERSIONS};

bool ShellIsServed(int major) {
  for (const int served : kServedShells) {
    if (served == major) return true;
  }
  return false;
}

// "43 to 51", or "43 to 48, 50 and 51" when the list has a gap.
void DescribeServedShells(char* text, std::size_t size) {
  constexpr std::size_t kCount = sizeof kServedShells / sizeof kServedShells[0];
  std::size_t used = 0;
  text[0] = '\0';
  for (std::size_t first = 0; first < kCount && used < size;) {
    std::size_t last = first;
    while (last + 1 < kCount && kServedShells[last + 1] == kServedShells[last] + 1) ++last;
    const char* joint = first == 0 ? "" : last + 1 == kCount ? " and " : ", ";
    const int written =
        last == first
            ? std::snprintf(text + used, size - used, "%s%d", joint, kServedShells[first])
            : std::snprintf(text + used, size - used, "%s%d to %d", joint, kServedShells[first],
                            kServedShells[last]);
    if (written < 0) break;
    used += static_cast<std::size_t>(written);
    first = last + 1;
  }
}

// The running shell's major version, from its ShellVersion property
// ("(<'43.9'>,)" as gdbus prints it); 0 when the shell does not say.
int RunningShellMajor() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "5",
                              "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                              "--method", "org.freedesktop.DBus.Properties.Get",
                              "org.gnome.Shell", "ShellVersion", nullptr};
  char answer[128];
  // Just after log-on the shell may not have claimed its name yet.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) sleep(1);
    const int status = Run(argv, answer, sizeof answer);
    if (status < 0) return 0;  // no gdbus to ask with
    if (status != 0) continue;
    const char* version = std::strstr(answer, "<'");
    if (!version) return 0;
    int major = 0;
    for (const char* digit = version + 2; *digit >= '0' && *digit <= '9' && major < 10000;
         ++digit) {
      major = major * 10 + (*digit - '0');
    }
    return major;
  }
  return 0;
}

int SwitchOnGnomeExtension() {
  // A shell outside the extension's list would refuse it: switching it on
  // would only look like help. Say where Corvale does work instead.
  const int shell = RunningShellMajor();
  if (shell != 0 && !ShellIsServed(shell)) {
    char served[64];
    DescribeServedShells(served, sizeof served);
    std::fprintf(stderr,
                 "corvale: this Corvale's GNOME Shell extension serves GNOME %s, not GNOME %d; "
                 "corvale works in an X11 session (on Ubuntu, \"Ubuntu on Xorg\" at the "
                 "log-in screen)\n",
                 served, shell);
    return 0;
  }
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

namespace {

// The extension's state as the shell reports it (its ExtensionState
// numbers, the same from GNOME 43 on, with 7 and 8 added in 46); an error
// text follows for state 3.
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

// The shell's own answer to GetExtensionInfo (asking the shell, not the
// service that owns org.gnome.Shell.Extensions, starts nothing), as gdbus
// prints it:
// ({'uuid': <'...'>, ..., 'state': <1.0>, ...},). An empty dictionary when
// the shell does not know the extension; -1 when there is no answer.
int ExtensionState(char* info, std::size_t size) {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "5",
                              "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                              "--method", "org.gnome.Shell.Extensions.GetExtensionInfo",
                              kExtension, nullptr};
  if (Run(argv, info, size) != 0) return -1;
  const char* state = std::strstr(info, "'state': <");
  if (!state) return 0;
  return std::atoi(state + std::strlen("'state': <"));
}

// A process's short name (its comm), without the newline; empty when it
// cannot be read.
void ProcessName(long pid, char* name, std::size_t size) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/comm", pid);
  name[0] = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t got = read(fd, name, size - 1);
  close(fd);
  name[got > 0 ? got : 0] = '\0';
  if (char* end = std::strchr(name, '\n')) *end = '\0';
}

// The parent's pid from /proc/PID/stat: the field after the name, which
// is in parentheses and may itself hold spaces and parentheses.
long ParentOf(long pid) {
  char path[64], stat[512];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t got = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (got <= 0) return -1;
  stat[got] = '\0';
  const char* nameEnd = std::strrchr(stat, ')');
  char state = 0;
  long parent = -1;
  if (!nameEnd || std::sscanf(nameEnd + 1, " %c %ld", &state, &parent) != 2) return -1;
  return parent;
}

// The pid of this session's shell: the owner of org.gnome.Shell on the
// session bus, as gdbus prints it, "(uint32 1234,)"; 0 when none answers.
long ShellPid() {
  const char* const argv[] = {"gdbus", "call", "--session", "--timeout", "5",
                              "--dest", "org.freedesktop.DBus",
                              "--object-path", "/org/freedesktop/DBus",
                              "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                              "org.gnome.Shell", nullptr};
  char answer[64];
  if (Run(argv, answer, sizeof answer) != 0) return 0;
  const char* number = std::strstr(answer, "uint32 ");
  return number ? std::atol(number + std::strlen("uint32 ")) : 0;
}

// This session's helper: a corvale-gnome whose parent is this session's
// shell (other sessions have theirs). Its pid, or 0 when none runs.
long FindShellsHelper(long shell) {
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  long found = 0;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    const long pid = std::atol(entry->d_name);
    char name[32];
    ProcessName(pid, name, sizeof name);
    if (std::strcmp(name, "corvale-gnome") != 0) continue;
    if (ParentOf(pid) == shell) {
      found = pid;
      break;
    }
  }
  closedir(proc);
  return found;
}

// What the extension last said of its helper in the shell with that pid,
// one line in the runtime folder (gnome/extension/corvale.js writes it):
// "not running: WHY; starting it again at HH:MM:SS" and the like. Empty
// when it said nothing.
void HelperState(long shell, char* out, std::size_t size) {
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

}  // namespace

int ShowWaylandSession() {
  if (!DesktopIsGnome()) {
    std::printf("%s\n", kNotHere + std::strlen("corvale: "));
    return 0;
  }
  std::printf("GNOME Shell on Wayland: Corvale works there as the extension %s.\n", kExtension);
  char info[4096];
  const int state = ExtensionState(info, sizeof info);
  if (state < 0) {
    std::printf("  the shell does not answer on the session bus\n");
  } else if (state == 0) {
    std::printf("  the shell does not have the extension (not installed for it)\n");
  } else {
    std::printf("  extension: %s\n", ExtensionStateWords(state));
  }
  const long shell = ShellPid();
  const long helper = shell > 0 ? FindShellsHelper(shell) : 0;
  if (helper > 0) {
    std::printf("  its helper corvale-gnome runs: pid %ld\n", helper);
  } else {
    char said[512];
    HelperState(shell, said, sizeof said);
    if (said[0] != '\0') {
      std::printf("  its helper corvale-gnome does not run (the extension says: %s)\n", said);
    } else {
      std::printf("  its helper corvale-gnome does not run\n");
    }
  }
  std::printf("  Settings: the Extensions app, Corvale, Settings; they draw the monitors\n"
              "  and the corners Corvale carries across.\n");
  return 0;
}

}  // namespace corvale::app
