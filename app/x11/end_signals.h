// SIGTERM, SIGINT and SIGHUP end the program at once, with exit status 0,
// wherever it is: it keeps nothing worth saving, and a call into Xlib can
// block for as long as the server or another client likes.
#pragma once

namespace corvale::x11app {

// Installs the ending handlers (and unblocks those signals, in case the
// parent left them blocked), and ignores SIGPIPE so that a write to a
// server that has gone away fails as an X error rather than killing the
// process. Call it first, before anything can block.
void EndOnSignals();

// A descriptor for the ending signals, for a loop that waits on them too;
// -1 on failure. With the handlers installed it never becomes readable.
int OpenEndSignalFd();

}  // namespace corvale::x11app
