#include "app/linux/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "core/platform_seam.h"

extern char** environ;

namespace corvale::app {
namespace {

// Reads what the program prints until it closes its end or the deadline
// passes; false when the deadline passed first.
bool ReadUntilEnd(int fd, char* output, std::size_t size, std::size_t& held, std::int64_t deadline) {
  for (;;) {
    const std::int64_t left = deadline - platform::ReadClockMs();
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return false;
    if (polled < 0) return true;
    char chunk[256];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    for (ssize_t i = 0; i < got && held + 1 < size; ++i) output[held++] = chunk[i];
  }
}

// Waits for the program to end, leaving it unreaped so its process group
// stays its own; false when the deadline passed first. Closing its output
// is no end: a program can do that and run on.
bool EndsBy(pid_t pid, std::int64_t deadline) {
  for (;;) {
    siginfo_t ended{};
    const int waited = waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && ended.si_pid == pid) return true;
    if (waited < 0 && errno != EINTR) return true;
    if (platform::ReadClockMs() >= deadline) return false;
    const timespec pause{0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int RunForOutput(const char* const argv[], char* output, std::size_t size, int deadlineMs) {
  if (size > 0) output[0] = '\0';
  const std::int64_t deadline = platform::ReadClockMs() + deadlineMs;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return kNoAnswer;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // In a process group of its own, so whatever it starts ends with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::size_t held = 0;
  const bool ended = spawned == 0 && ReadUntilEnd(out[0], output, size, held, deadline) &&
                     EndsBy(pid, deadline);
  close(out[0]);
  if (size > 0) output[held] = '\0';
  if (spawned != 0) return kNoAnswer;
  // The helper itself is not reaped yet, so its group id still names its
  // group alone.
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return kNoAnswer;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kNoAnswer;
}

}  // namespace corvale::app
