#include "app/x11/show.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/x11/newest_copy.h"
#include "app/x11/show_report.h"
#include "core/settings_reader.h"
#include "platform/x11/connection.h"
#include "platform/x11/monitors.h"

namespace corvale::app {
namespace {

constexpr const char* kShow = "--show";

// Arguments are joined with spaces, as the settings reader reads a whole
// command line; --show itself is left out, so it can never join its
// neighbours into a word ("corner --show" is not "corners").
std::u16string CommandLineWithoutShow(int argc, char** argv) {
  std::u16string line;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], kShow) == 0) continue;
    if (!line.empty()) line += u' ';
    for (const char* c = argv[i]; *c; ++c) line += static_cast<char16_t>(static_cast<unsigned char>(*c));
  }
  return line;
}

// A process's arguments, program path first, NUL-separated as the kernel
// keeps them; false when they cannot be read (the process ended, or
// belongs to another user).
bool ReadArguments(pid_t pid, std::string& arguments) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/cmdline", static_cast<int>(pid));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    arguments.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return !arguments.empty();
}

// The words after the program path, one space between them.
std::string WordsOf(const std::string& arguments) {
  const std::size_t first = arguments.find('\0');
  std::string words = first == std::string::npos ? "" : arguments.substr(first + 1);
  while (!words.empty() && words.back() == '\0') words.pop_back();
  for (char& c : words) {
    if (c == '\0') c = ' ';
  }
  return words;
}

std::u16string Widened(const std::string& text) {
  std::u16string wide;
  for (const char c : text) wide += c == '\0' ? u' ' : static_cast<char16_t>(static_cast<unsigned char>(c));
  return wide;
}

}  // namespace

bool AsksToShow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kShow) == 0) return true;
  }
  return false;
}

int ShowDisplay(int argc, char** argv) {
  std::printf("Corvale on X display %s\n", DisplayString(x11::TheDisplay()));

  pid_t pid = 0;
  std::string arguments;
  const bool runs = FindRunningCopy(pid);
  const bool argumentsRead = runs && pid > 0 && ReadArguments(pid, arguments);
  if (!runs) {
    std::printf("  no copy runs on this display\n");
  } else if (pid <= 0) {
    std::printf("  a copy runs on this display (it does not name its pid)\n");
  } else if (!argumentsRead) {
    std::printf("  a copy runs on this display: pid %d (its words cannot be read)\n",
                static_cast<int>(pid));
  } else {
    const std::string words = WordsOf(arguments);
    std::printf("  a copy runs on this display: pid %d, %s%s\n", static_cast<int>(pid),
                words.empty() ? "no words" : "words: ", words.c_str());
  }

  // Words given beside --show are what a start with them would do; without
  // any, the running copy's are the ones in effect.
  const bool ownWords = argc > 2;
  const char* whose = "the defaults: no words given and no copy running";
  TSettings settings = SettingsFrom(CommandLineWithoutShow(argc, argv));
  if (ownWords) {
    whose = "the words given";
  } else if (argumentsRead) {
    settings = SettingsFrom(Widened(arguments));
    whose = "the running copy's";
  } else if (runs) {
    whose = "the defaults: the running copy's words are unknown";
  }
  std::printf("\n%s", show::ShowReport(x11::MonitorRects(), settings, whose).c_str());
  return 0;
}

}  // namespace corvale::app
