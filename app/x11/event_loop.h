// The program's one loop: a tick every Poll milliseconds while the pointer
// moves, none while it rests, and X events as they come, all on one thread.
#pragma once

namespace corvale::x11app {

// Runs until the process is ended from outside (the ending signals end it
// directly). Returns the exit status 1 when the loop cannot be set up. The
// display must be open and the settings read.
int RunEventLoop();

}  // namespace corvale::x11app
