#include "app/x11/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>

namespace corvale::x11app {
namespace {

sigset_t EndSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void HoldEndSignals() {
  const sigset_t set = EndSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

int OpenEndSignalFd() {
  const sigset_t set = EndSignals();
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

}  // namespace corvale::x11app
