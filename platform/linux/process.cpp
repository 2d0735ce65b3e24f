// The X11 program's command line, as Linux keeps it: program path and
// arguments, since renaming the program is one way to give it its words.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "core/command_line.h"
#include "core/platform_seam.h"

namespace corvale::platform {
namespace {

// The kernel keeps the program path and its arguments, each ending in a
// NUL, in /proc/self/cmdline; joined with spaces they are the command line
// as the settings reader expects it. Read with plain system calls:
// iostreams would bring the C++ runtime's locale and exception set-up into
// memory for one read. Empty when it cannot be read.
void ReadProcessCommandLine(TCommandLine& line) {
  const int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    line.Add(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
}

}  // namespace

// Read once into a line kept for the life of the process. The program has
// one thread, so a plain flag is enough to read it once.
std::u16string_view GetCommandLineW() {
  static TCommandLine line;
  static bool read = false;
  if (!read) {
    read = true;
    ReadProcessCommandLine(line);
  }
  return line.View();
}

}  // namespace corvale::platform
