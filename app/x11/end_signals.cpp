#include "app/x11/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace corvale::x11app {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t EndSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kEndSignals) sigaddset(&set, number);
  return set;
}

// _exit is safe in a handler, and runs no exit handlers that could touch
// Xlib's state in the middle of whatever call was interrupted.
void EndNow(int) { _exit(0); }

}  // namespace

void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigfillset(&action.sa_mask);
  for (const int number : kEndSignals) sigaction(number, &action, nullptr);
  const sigset_t set = EndSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int OpenEndSignalFd() {
  const sigset_t set = EndSignals();
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

}  // namespace corvale::x11app
