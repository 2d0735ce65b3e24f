// corvale-gnome: the decisions of Corvale for GNOME Shell on Wayland.
//
// There only the compositor may read and move the pointer, so Corvale's
// GNOME Shell extension starts this program as its child, tells it the
// monitors and every push against a barrier on its standard input, and
// carries out the moves it answers on its standard output. Its argument
// words, and nothing else of its command line, are the extension's
// settings. It ends when its input ends (the extension let go of it), on
// SIGTERM, SIGINT or SIGHUP, and when the shell that started it dies.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "app/gnome_child/answers.h"
#include "app/gnome_child/requests.h"
#include "core/settings_reader.h"
#include "platform/gnome_child/argument_words.h"
#include "platform/gnome_child/told_desktop.h"
#include "platform/linux/end_signals.h"

namespace corvale::gnome {
namespace {

// The kernel ends the child when the shell dies, even by SIGKILL, before
// anything reads the pipe's end of file.
void EndWithTheParent() {
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(0);  // it died before the request took
}

bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = write(STDOUT_FILENO, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Requests are short; a longer line than this is not one of ours, and is
// answered as unreadable once its end arrives, but for a layout of more
// monitors than the child takes: that is served on its first ones.
//
// The extension writes each request on the compositor's own thread, and
// that write cannot block it: it sends one request at a time and waits
// for the answer before the next, and this loop reads all its input
// whenever it is not answering, so the pipe never holds more than one
// line, far below a pipe's 64 KiB.
constexpr std::size_t kLongestRequest = 4096;

// The most a number takes in a request, its space included: a sign and
// the digits of kFarthestCoordinate.
constexpr std::size_t kLongestNumber = 11;
static_assert(kFarthestCoordinate < 1000000000, "a coordinate takes at most 9 digits");
static_assert(sizeof "monitors" + 4 * kMostMonitors * kLongestNumber < kLongestRequest,
              "a layout of the most monitors the child takes must fit in one request");

// Of a layout line too long to hold, the part the child serves: up to the
// end of its kMostMonitors-th monitor. Empty when it is no layout line, or
// not one that long.
std::string_view LayoutStart(std::string_view held) {
  if (!held.starts_with("monitors ")) return {};
  std::size_t spaces = 0;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i] == ' ' && spaces++ == 4 * kMostMonitors) return held.substr(0, i);
  }
  return {};
}

// Reads request lines and answers each in turn, until the input ends or
// the answers cannot be written.
int Serve() {
  static char input[kLongestRequest];
  static char kept[kLongestRequest];  // what is served of a line too long to hold
  static char answer[kLongestAnswer];
  std::size_t held = 0;      // bytes of an unfinished line at the start of input
  bool overlong = false;     // the current line outgrew the buffer: skip to its end
  std::size_t keptLength = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, input + held, sizeof input - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 0;  // the extension closed our input: done
    std::size_t end = held + static_cast<std::size_t>(got);
    std::size_t start = 0;
    for (std::size_t i = held; i < end; ++i) {
      if (input[i] != '\n') continue;
      const std::string_view line =
          overlong ? std::string_view{kept, keptLength} : std::string_view{input + start, i - start};
      overlong = false;
      if (!WriteAll(AnswerRequest(line, answer))) return 0;
      start = i + 1;
    }
    held = end - start;
    std::memmove(input, input + start, held);
    if (held == sizeof input) {
      if (!overlong) {
        const std::string_view served = LayoutStart({input, held});
        keptLength = served.size();
        if (keptLength > 0) std::memcpy(kept, served.data(), keptLength);
      }
      overlong = true;
      held = 0;
    }
  }
}

}  // namespace
}  // namespace corvale::gnome

int main(int argc, char** argv) {
  using namespace corvale;
  os::EndOnSignals();
  gnome::EndWithTheParent();
  gnome::TakeArgumentWords(argc, argv);
  ReadSettings();
  return gnome::Serve();
}
