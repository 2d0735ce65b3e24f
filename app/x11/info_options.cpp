/*
 * Prints the usage text or the version to standard output when that is the sole argument, and
 * returns whether it did.
 */
#include "app/x11/info_options.h"

#include <cstdio>
#include <cstring>

namespace corvale::x11app {
namespace {

constexpr const char* kUsage =
    "Usage: corvale [corners] [lag N] [poll N]\n"
    "\n"
    "Carries the mouse cursor across to the next monitor when it stands on an\n"
    "edge or corner of its monitor with another monitor just beyond it.\n"
    "Runs in the background until ended by SIGTERM, SIGINT or SIGHUP.\n"
    "\n"
    "  corners   start moves only from the few pixels at each corner\n"
    "  lag N     at least N milliseconds between two moves (lag alone: 500)\n"
    "  poll N    check the cursor every N milliseconds while it moves (default\n"
    "            100); while it rests nothing is checked until the mouse moves\n"
    "  --help    show this text\n"
    "  --version show the version\n";

}  // namespace

bool AnswerInfoRequest(int argc, char** argv) {
  // argc counts the program name too: "corvale --help" gives 2, while "corvale --help corners"
  // gives 3 and prints nothing.
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    // The literals join at compile time, so CORVALE_VERSION must be a string literal; puts adds
    // the newline that fputs leaves to kUsage.
    std::puts("corvale " CORVALE_VERSION);
    return true;
  }
  return false;
}

}  // namespace corvale::x11app
