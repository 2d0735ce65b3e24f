// The program's one loop: a tick every 100 ms, X events as they come, and
// the signals that end it, all waited for together on one thread.
#pragma once

namespace corvale::x11app {

// Runs until SIGTERM, SIGINT or SIGHUP arrives, then returns the exit
// status 0; 1 when the loop cannot be set up. The display must be open and
// the ending signals held (end_signals.h).
int RunEventLoop();

}  // namespace corvale::x11app
