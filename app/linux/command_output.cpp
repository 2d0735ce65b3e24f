#include "app/linux/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/platform_seam.h"

extern char** environ;

namespace corvale::app {
namespace {

// Reads what the program prints until it closes its end or the deadline
// passes; false when the deadline passed first.
bool ReadUntilEnd(int fd, char* output, std::size_t size, std::size_t& held, int deadlineMs) {
  const std::int64_t deadline = platform::ReadClockMs() + deadlineMs;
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

}  // namespace

int RunForOutput(const char* const argv[], char* output, std::size_t size, int deadlineMs) {
  if (size > 0) output[0] = '\0';
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return kNoAnswer;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::size_t held = 0;
  const bool ended = spawned == 0 && ReadUntilEnd(out[0], output, size, held, deadlineMs);
  close(out[0]);
  if (size > 0) output[held] = '\0';
  if (spawned != 0) return kNoAnswer;
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return kNoAnswer;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kNoAnswer;
}

}  // namespace corvale::app
