#include "platform/linux/proc_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace corvale::os {

std::size_t ReadProcFile(pid_t pid, const char* name, char* buffer, std::size_t size) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/%s", static_cast<long>(pid), name);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t held = 0;
  while (held < size) {
    const ssize_t got = read(fd, buffer + held, size - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    held += static_cast<std::size_t>(got);
  }
  close(fd);
  return held;
}

}  // namespace corvale::os
