// SIGTERM, SIGINT and SIGHUP end the program cleanly: they are held from
// start-up and read as ordinary input by the event loop, so no work is
// done in a signal handler.
#pragma once

namespace corvale::x11app {

// Holds the ending signals until the loop reads them, and ignores SIGPIPE
// so that a write to a server that has gone away fails as an X error
// rather than killing the process.
void HoldEndSignals();

// A descriptor that becomes readable when an ending signal arrives; -1 on
// failure.
int OpenEndSignalFd();

}  // namespace corvale::x11app
