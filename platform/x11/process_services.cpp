// The operations that need no X server: the command line and the clock.
#include <time.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform_services.h"

namespace corvale::platform {

// The kernel keeps the program path and its arguments, each ending in a
// NUL, in /proc/self/cmdline; joined with spaces they are the command line
// as the settings reader expects it. Empty when it cannot be read.
std::u16string_view GetCommandLineW() {
  static const std::u16string commandLine = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::u16string text;
    text.reserve(raw.size());
    for (const char c : raw) {
      text += (c == '\0') ? u' ' : static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
  }();
  return commandLine;
}

// CLOCK_MONOTONIC does not move when the wall clock is set, so setting the
// clock back never holds moves back.
std::int64_t ReadClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace corvale::platform
