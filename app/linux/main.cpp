// corvale for Linux X11 desktops: reads its settings from the command
// line, connects to the X server and checks the cursor every Poll ms (100
// unless "poll" says otherwise) while the pointer moves, sleeping while it
// rests, until SIGTERM, SIGINT or SIGHUP ends it, or a newer copy takes
// over the display.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/linux/x11/event_loop.h"
#include "app/linux/x11/newest_copy.h"
#include "app/linux/show.h"
#include "app/linux/gnome_session/wayland_report.h"
#include "app/linux/gnome_session/wayland_session.h"
#include "core/settings_reader.h"
#include "platform/linux/end_signals.h"
#include "platform/x11/connection.h"

namespace corvale::app {
namespace {

constexpr const char* kUsage =
    "Usage: corvale [corners] [lag N] [poll N] [nearest] [scale]\n"
    "       corvale --show [corners] [lag N] [poll N] [nearest] [scale]\n"
    "       corvale --settings\n"
    "\n"
    "Carries the mouse cursor across to the next monitor when it stands on an\n"
    "edge or corner of its monitor with another monitor just beyond it.\n"
    "Runs until ended by SIGTERM, SIGINT or SIGHUP, or until a newer copy\n"
    "starts on the same display. To leave it running in the background, start\n"
    "it as \"setsid -f corvale WORDS\", or let the autostart entry start it at\n"
    "log-on (see the man page).\n"
    "\n"
    "  corners   start moves only from the few pixels at each corner\n"
    "  lag N     at least N milliseconds between two moves; lag alone, and\n"
    "            lag 0, mean 500\n"
    "  poll N    check the cursor every N milliseconds while it moves (default\n"
    "            100); while it rests nothing is checked until the mouse moves\n"
    "  nearest   a push at an edge that faces another monitor where none lies\n"
    "            just beyond the pixel pushed (monitors of different sizes, or\n"
    "            offset) lands on that monitor's nearest pixel; off by default\n"
    "  scale     a crossing between monitors of different heights (or widths)\n"
    "            along their seam keeps its place along it in proportion: from\n"
    "            the middle of one to the middle of the other; it assumes both\n"
    "            have the same physical size along the seam; off by default;\n"
    "            with nearest, nearest still carries edges no seam joins\n"
    "  --show    print what corvale sees and does here (whether a copy runs,\n"
    "            the monitors, the corners it carries across, with nearest the\n"
    "            edges it carries, with scale each seam and its ratio, the words\n"
    "            in effect) and exit; a running copy is left alone\n"
    "  --settings  in GNOME on Wayland, open the extension's settings page\n"
    "  --help    show this text (also -h, -? and help)\n"
    "  --version show the version\n"
    "\n"
    "In GNOME Shell on Wayland Corvale works as a GNOME Shell extension, which\n"
    "corvale switches on; its settings: corvale --settings. On other Wayland\n"
    "desktops corvale says in one line what the desktop itself does.\n"
    "The manual: man corvale (the page man1/corvale.1 under /usr/share/man from\n"
    "the package, /usr/local/share/man from a source install).\n";

// Each of these, as the one and only argument, asks for the help: a user
// who types one expects to read it, never to replace the running copy.
constexpr const char* kHelpWords[] = {"--help", "-h", "-?", "help"};

// --help (and its other spellings) and --version are answered only as the
// one and only argument; any other command line is left to the settings
// reader. True when answered.
bool AnswerInfoRequest(int argc, char** argv) {
  if (argc != 2) return false;
  for (const char* word : kHelpWords) {
    if (std::strcmp(argv[1], word) == 0) {
      std::fputs(kUsage, stdout);
      return true;
    }
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::puts("corvale " CORVALE_VERSION);
    return true;
  }
  return false;
}

// Opens /dev/null on any of descriptors 0 to 2 that the parent left closed,
// so that nothing opened later (the X socket, the timer) takes their place
// and receives what the program prints.
void KeepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    // A closed one is the lowest free descriptor, so open fills exactly it.
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
  }
}

// The server itself is Xwayland (it offers the XWAYLAND extension), for a
// program started without the session's environment.
bool ServerIsXwayland(Display* display) {
  int opcode = 0, eventBase = 0, errorBase = 0;
  return XQueryExtension(display, "XWAYLAND", &opcode, &eventBase, &errorBase);
}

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

// What usually lies behind a display that cannot be opened, and so what
// to do next.
constexpr const char* kNoDisplayHint =
    " (no desktop runs here, or this is an ssh log-in without X forwarding: ssh -X)";

int CannotOpen(x11::TOpenResult result) {
  const char* name = XDisplayName(nullptr);
  if (!name || !*name) {
    std::fprintf(stderr, "corvale: cannot open display: DISPLAY is not set%s\n", kNoDisplayHint);
    return 1;
  }
  if (result == x11::TOpenResult::NoMonitorList) {
    PrintDisplayError("X display ", name, " lacks RandR 1.5, which lists the monitors");
  } else {
    PrintDisplayError("cannot open display ", name, kNoDisplayHint);
  }
  return 1;
}

}  // namespace
}  // namespace corvale::app

int main(int argc, char** argv) {
  using namespace corvale;
  // First of all: from here on an ending signal ends the program wherever
  // it is blocked, and nothing opened later lands on descriptors 0 to 2.
  os::EndOnSignals();
  app::KeepStandardStreamsOpen();
  if (app::AnswerInfoRequest(argc, argv)) return 0;
  if (argc == 2 && std::strcmp(argv[1], "--settings") == 0) return app::OpenSettings();
  // --show reads its own words and never takes the display over.
  const bool show = app::AsksToShow(argc, argv);
  if (!show) ReadSettings();

  if (app::EnvironmentIsWayland()) {
    return show ? app::ShowWaylandSession() : app::ServeWaylandSession();
  }
  XSetIOErrorHandler(app::ConnectionLost);
  const x11::TOpenResult opened = x11::OpenDisplay(nullptr);
  if (opened != x11::TOpenResult::Opened) return app::CannotOpen(opened);
  if (app::ServerIsXwayland(x11::TheDisplay())) {
    x11::CloseDisplay();
    return show ? app::ShowWaylandSession() : app::ExplainWayland();
  }
  if (show) {
    const int status = app::ShowDisplay(argc, argv);
    x11::CloseDisplay();
    return status;
  }
  // A newer copy already holds the display: it is the one to keep running.
  if (!app::TakeOverDisplay()) {
    x11::CloseDisplay();
    return 0;
  }

  const int status = app::RunEventLoop();
  x11::CloseDisplay();
  return status;
}
