#include "platform/linux/end_signals.h"

#include <signal.h>
#include <unistd.h>

namespace corvale::os {
namespace {

// _exit is safe in a handler, and runs no exit handlers that could touch
// state in the middle of whatever call was interrupted.
void EndNow(int) { _exit(0); }

}  // namespace

void EndOnSignals() {
  constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigfillset(&action.sa_mask);
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kEndSignals) {
    sigaction(number, &action, nullptr);
    sigaddset(&set, number);
  }
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace corvale::os
