// corvale for Linux X11 desktops: reads its settings from the command
// line, connects to the X server and checks the cursor every 100 ms until
// SIGTERM, SIGINT or SIGHUP ends it.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/x11/event_loop.h"
#include "app/x11/info_options.h"
#include "app/x11/session_checks.h"
#include "core/settings_reader.h"
#include "platform/x11/x11_connection.h"

namespace {

// Xlib calls this when the connection to the server breaks, and would end
// the process itself if it returned. One line, and out without running
// exit handlers or dumping core.
int ConnectionLost(Display* display) {
  std::fprintf(stderr, "corvale: lost the connection to X display \"%s\"\n",
               DisplayString(display));
  _exit(1);
}

int Fail(const char* message) {
  std::fprintf(stderr, "corvale: %s\n", message);
  return 1;
}

int CannotOpen(corvale::x11::TOpenResult result) {
  const char* name = XDisplayName(nullptr);
  if (!name || !*name) return Fail("cannot open display: DISPLAY is not set");
  if (result == corvale::x11::TOpenResult::NoMonitorList) {
    std::fprintf(stderr, "corvale: X display \"%s\" lacks RandR 1.5, which lists the monitors\n", name);
  } else {
    std::fprintf(stderr, "corvale: cannot open display \"%s\"\n", name);
  }
  return 1;
}

// The ending signals end the process at once: it holds nothing to save.
void EndNow(int) { _exit(0); }

void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = EndNow;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  // A write to a server that has gone away then fails as an X error.
  ::signal(SIGPIPE, SIG_IGN);
}

constexpr const char* kWayland =
    "this is a Wayland session, where an X client cannot move the pointer";

}  // namespace

int main(int argc, char** argv) {
  using namespace corvale;
  if (x11app::AnswerInfoRequest(argc, argv)) return 0;

  ReadSettings();

  EndOnSignals();
  if (x11app::EnvironmentIsWayland()) return Fail(kWayland);
  XSetIOErrorHandler(ConnectionLost);
  const x11::TOpenResult opened = x11::OpenDisplay(nullptr);
  if (opened != x11::TOpenResult::Opened) return CannotOpen(opened);
  if (x11app::ServerIsXwayland(x11::TheDisplay())) {
    x11::CloseDisplay();
    return Fail(kWayland);
  }

  const int status = x11app::RunEventLoop();
  x11::CloseDisplay();
  return status;
}
