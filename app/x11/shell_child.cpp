#include "app/x11/shell_child.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvale::app {
namespace {

constexpr const char* kChildName = "corvale-gnome";

// Up to size - 1 bytes of a /proc file, ended by a NUL; empty when it
// cannot be read.
void ReadSmallFile(const char* path, char* text, std::size_t size) {
  std::size_t held = 0;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    while (held + 1 < size) {
      const ssize_t got = read(fd, text + held, size - 1 - held);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      held += static_cast<std::size_t>(got);
    }
    close(fd);
  }
  text[held] = '\0';
}

bool IsTheChild(long pid) {
  char path[64], name[32];
  std::snprintf(path, sizeof path, "/proc/%ld/comm", pid);
  ReadSmallFile(path, name, sizeof name);
  if (char* end = std::strchr(name, '\n')) *end = '\0';
  return std::strcmp(name, kChildName) == 0;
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
    char path[128];
    static char pids[16384];
    const long thread = std::atol(entry->d_name);
    std::snprintf(path, sizeof path, "/proc/%ld/task/%ld/children", shell, thread);
    ReadSmallFile(path, pids, sizeof pids);
    found = ChildAmong(pids);
    if (found) break;
  }
  closedir(threads);
  return found;
}

}  // namespace corvale::app
