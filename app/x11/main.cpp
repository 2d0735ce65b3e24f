// corvale for Linux X11 desktops: reads its settings from the command
// line, connects to the X server and checks the cursor every 100 ms until
// SIGTERM, SIGINT or SIGHUP ends it, or a newer copy takes over the display.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/x11/end_signals.h"
#include "app/x11/event_loop.h"
#include "app/x11/info_options.h"
#include "app/x11/newest_copy.h"
#include "app/x11/session_checks.h"
#include "app/x11/standard_streams.h"
#include "core/settings_reader.h"
#include "platform/x11/x11_connection.h"

namespace {

// A display name is echoed in error lines up to this length; a longer one
// is cut, so one line stays one readable line.
constexpr int kDisplayNameShown = 100;

void PrintDisplayError(const char* before, const char* name, const char* after) {
  const bool cut = std::strlen(name) > static_cast<std::size_t>(kDisplayNameShown);
  std::fprintf(stderr, "corvale: %s\"%.*s%s\"%s\n", before, kDisplayNameShown, name,
               cut ? "..." : "", after);
}

// Xlib calls this when the connection to the server breaks, and would end
// the process itself if it returned. One line, and out without running
// exit handlers or dumping core.
int ConnectionLost(Display* display) {
  PrintDisplayError("lost the connection to X display ", DisplayString(display), "");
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
    PrintDisplayError("X display ", name, " lacks RandR 1.5, which lists the monitors");
  } else {
    PrintDisplayError("cannot open display ", name, "");
  }
  return 1;
}

constexpr const char* kWayland =
    "this is a Wayland session, where an X client cannot move the pointer";

}  // namespace

int main(int argc, char** argv) {
  using namespace corvale;
  // First of all: from here on an ending signal ends the program wherever
  // it is blocked, and nothing opened later lands on descriptors 0 to 2.
  x11app::EndOnSignals();
  x11app::KeepStandardStreamsOpen();
  if (x11app::AnswerInfoRequest(argc, argv)) return 0;

  ReadSettings();

  if (x11app::EnvironmentIsWayland()) return Fail(kWayland);
  XSetIOErrorHandler(ConnectionLost);
  const x11::TOpenResult opened = x11::OpenDisplay(nullptr);
  if (opened != x11::TOpenResult::Opened) return CannotOpen(opened);
  if (x11app::ServerIsXwayland(x11::TheDisplay())) {
    x11::CloseDisplay();
    return Fail(kWayland);
  }
  // A newer copy already holds the display: it is the one to keep running.
  if (!x11app::TakeOverDisplay()) {
    x11::CloseDisplay();
    return 0;
  }

  const int status = x11app::RunEventLoop();
  x11::CloseDisplay();
  return status;
}
