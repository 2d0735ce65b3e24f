// The X11 program's command line, as Linux keeps it: program path and
// arguments, since renaming the program is one way to give it its words.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "core/platform_seam.h"

namespace corvale::platform {
namespace {

char16_t* commandLine = nullptr;
std::size_t commandLineLength = 0;

// The kernel keeps the program path and its arguments, each ending in a
// NUL, in /proc/self/cmdline; joined with spaces they are the command line
// as the settings reader expects it. Read once into a buffer kept for the
// life of the process, with plain system calls and malloc: iostreams or
// std::string would bring the C++ runtime's locale and exception set-up
// into memory for one read. Empty when it cannot be read.
void ReadProcessCommandLine() {
  const int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::size_t capacity = 0;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (commandLineLength + static_cast<std::size_t>(got) > capacity) {
      const std::size_t grown = 2 * capacity + sizeof chunk;
      void* moved = std::realloc(commandLine, grown * sizeof(char16_t));
      if (!moved) break;  // keep what was read
      commandLine = static_cast<char16_t*>(moved);
      capacity = grown;
    }
    for (ssize_t i = 0; i < got; ++i) {
      const unsigned char c = static_cast<unsigned char>(chunk[i]);
      commandLine[commandLineLength++] = (c == 0) ? u' ' : static_cast<char16_t>(c);
    }
  }
  close(fd);
  while (commandLineLength > 0 && commandLine[commandLineLength - 1] == u' ') --commandLineLength;
}

}  // namespace

// The program has one thread, so a plain flag is enough to read it once.
std::u16string_view GetCommandLineW() {
  static bool read = false;
  if (!read) {
    read = true;
    ReadProcessCommandLine();
  }
  return {commandLine, commandLineLength};
}

}  // namespace corvale::platform
