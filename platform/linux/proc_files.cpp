/*
 * Each question builds its /proc path in a temporary that lasts until the system call using it
 * returns; nothing is kept between calls.
 */
#include "platform/linux/proc_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace corvale::os {
namespace {

// /proc/PID/NAME; name is one of the kernel's short file names.
struct TProcPath {
  TProcPath(pid_t pid, const char* name) {
    std::snprintf(Text, sizeof Text, "/proc/%ld/%s", static_cast<long>(pid), name);
  }
  char Text[64];
};

}  // namespace

std::size_t ReadProcFile(pid_t pid, const char* name, char* buffer, std::size_t size) {
  const int fd = open(TProcPath(pid, name).Text, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t held = 0;
  // One read may give less than asked, so this goes on until the buffer is full or the file ends;
  // no NUL is added.
  while (held < size) {
    const ssize_t got = read(fd, buffer + held, size - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    held += static_cast<std::size_t>(got);
  }
  close(fd);
  return held;
}

bool RunsThisProgram(pid_t pid) {
  struct stat theirs {}, ours {};
  // Inode numbers are unique only within one device, so both must match.
  return stat(TProcPath(pid, "exe").Text, &theirs) == 0 && stat("/proc/self/exe", &ours) == 0 &&
         theirs.st_dev == ours.st_dev && theirs.st_ino == ours.st_ino;
}

bool OwnedByMe(pid_t pid) {
  struct stat process {};
  // For pid 42 the empty name leaves /proc/42/, the folder itself.
  return stat(TProcPath(pid, "").Text, &process) == 0 && process.st_uid == getuid();
}

}  // namespace corvale::os
