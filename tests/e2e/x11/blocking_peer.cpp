// The peers that leave an X client blocked, for the end-to-end tests of
// the ending signals:
//
//   blocking_peer grab SECONDS   nudges the pointer as a mouse would (so a
//                                client asleep until the next motion wakes
//                                and asks the server), then grabs the
//                                server of $DISPLAY for that long; prints
//                                "grabbed" once it holds the grab
//   blocking_peer silent         listens on 127.0.0.1 at the port of a free
//                                X display number, prints that DISPLAY, and
//                                accepts connections without ever answering
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int GrabServer(int seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "blocking_peer: cannot open the display\n");
    return 1;
  }
  XTestFakeRelativeMotionEvent(display, 1, 0, CurrentTime);
  XSync(display, False);
  XGrabServer(display);
  XSync(display, False);
  std::printf("grabbed\n");
  std::fflush(stdout);
  sleep(static_cast<unsigned>(seconds));
  XCloseDisplay(display);
  return 0;
}

// X display N listens on TCP port 6000 + N; the numbers tried lie far
// above any server this machine runs.
int SilentListener() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return 1;
  for (int display = 200; display < 400; ++display) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(6000 + display));
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) continue;
    if (listen(listener, 8) != 0) return 1;
    std::printf("127.0.0.1:%d\n", display);
    std::fflush(stdout);
    // Connections are accepted and kept open, and nothing is ever sent.
    for (;;) {
      if (accept(listener, nullptr, nullptr) < 0) sleep(1);
    }
  }
  std::fprintf(stderr, "blocking_peer: no free port for a listener\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "grab") == 0) return GrabServer(std::atoi(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], "silent") == 0) return SilentListener();
  std::fprintf(stderr, "usage: blocking_peer grab SECONDS | blocking_peer silent\n");
  return 2;
}
