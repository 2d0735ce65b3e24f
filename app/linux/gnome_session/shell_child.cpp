#include "app/linux/gnome_session/shell_child.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/linux/gnome_session/gnome_extension.h"
#include "platform/linux/proc_files.h"

namespace corvale::app {
namespace {

// Up to size - 1 bytes of /proc/PID/NAME, ended by a NUL; empty when it
// cannot be read.
void ReadSmallFile(long pid, const char* name, char* text, std::size_t size) {
  text[os::ReadProcFile(static_cast<pid_t>(pid), name, text, size - 1)] = '\0';
}

bool IsTheChild(long pid) {
  char name[32];
  ReadSmallFile(pid, "comm", name, sizeof name);
  if (char* end = std::strchr(name, '\n')) *end = '\0';
  return std::strcmp(name, gnome_shell::kChildName) == 0;
}

// The child among the pids a children file lists ("12 345 "); 0 when none.
long ChildAmong(const char* pids) {
  for (const char* at = pids; *at;) {
    char* end = nullptr;
    const long pid = std::strtol(at, &end, 10);
    if (end == at) break;
    if (pid > 0 && IsTheChild(pid)) return pid;
    at = end;
  }
  return 0;
}

}  // namespace

long FindShellsChild(long shell) {
  if (shell <= 0) return 0;
  // A child belongs to the thread that started it: each thread of the
  // shell lists its own.
  char tasks[64];
  std::snprintf(tasks, sizeof tasks, "/proc/%ld/task", shell);
  DIR* threads = opendir(tasks);
  if (!threads) return 0;
  long found = 0;
  while (const dirent* entry = readdir(threads)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    char children[48];
    static char pids[16384];
    std::snprintf(children, sizeof children, "task/%ld/children", std::atol(entry->d_name));
    ReadSmallFile(shell, children, pids, sizeof pids);
    found = ChildAmong(pids);
    if (found) break;
  }
  closedir(threads);
  return found;
}

}  // namespace corvale::app
