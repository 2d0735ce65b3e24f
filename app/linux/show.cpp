#include "app/linux/show.h"

#include <cstdio>
#include <cstring>

#include "app/linux/x11/newest_copy.h"
#include "app/linux/printable_text.h"
#include "app/linux/show_report.h"
#include "core/command_line.h"
#include "core/settings_reader.h"
#include "platform/linux/proc_files.h"
#include "platform/x11/connection.h"
#include "platform/x11/monitors.h"

namespace corvale::app {
namespace {

constexpr const char* kShow = "--show";

// The arguments joined with spaces, --show left out, so it can never join
// its neighbours into a word ("corner --show" is not "corners").
void WithoutShow(int argc, char** argv, TCommandLine& line) {
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], kShow) == 0) continue;
    line.AddWord(argv[i]);
  }
}

// A process's arguments, NUL-separated as the kernel keeps them, program
// path first; the first kLongest bytes. 0 when they cannot be read (the
// process ended, or belongs to another user).
constexpr std::size_t kLongest = 4096;
std::size_t ReadArguments(pid_t pid, char* arguments) {
  return os::ReadProcFile(pid, "cmdline", arguments, kLongest);
}

// The words after the program path, one space between them, into words
// (kLongest + 1 bytes).
void WordsOf(const char* arguments, std::size_t length, char* words) {
  std::size_t start = 0;
  while (start < length && arguments[start] != '\0') ++start;
  std::size_t n = 0;
  for (std::size_t i = start + 1; i < length; ++i) words[n++] = arguments[i] == '\0' ? ' ' : arguments[i];
  while (n > 0 && words[n - 1] == ' ') --n;
  words[n] = '\0';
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
  static char arguments[kLongest];
  static char words[kLongest + 1];
  const bool runs = FindRunningCopy(pid);
  const std::size_t length = runs && pid > 0 ? ReadArguments(pid, arguments) : 0;
  if (!runs) {
    std::printf("  no copy runs on this display\n");
  } else if (pid <= 0) {
    std::printf("  a copy runs on this display (it names no pid of a corvale on this machine)\n");
  } else if (length == 0) {
    std::printf("  a copy runs on this display: pid %d (its words cannot be read)\n",
                static_cast<int>(pid));
  } else {
    WordsOf(arguments, length, words);
    MakePrintable(words);
    std::printf("  a copy runs on this display: pid %d, %s%s\n", static_cast<int>(pid),
                words[0] ? "words: " : "no words", words);
  }

  // Words given beside --show are what a start with them would do; without
  // any, the running copy's are the ones in effect.
  const bool ownWords = argc > 2;
  const char* whose = "the defaults: no words given and no copy running";
  TCommandLine line;
  if (ownWords) {
    WithoutShow(argc, argv, line);
    whose = "the words given";
  } else if (length > 0) {
    line.Add(arguments, length);
    whose = "the running copy's";
  } else if (runs) {
    whose = "the defaults: the running copy's words are unknown";
  }
  show::TText report;
  show::ShowReport(x11::MonitorRects(), SettingsFrom(line.View()), whose, report);
  std::printf("\n%s", report.Data());
  return 0;
}

}  // namespace corvale::app
