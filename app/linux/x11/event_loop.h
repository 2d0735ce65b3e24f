// The program's one loop: a tick every Poll milliseconds while the pointer
// moves, none while it rests, and X events as they come, all on one thread.
#pragma once

namespace corvale::app {

// Runs until the process ends: by an ending signal, by a newer copy taking
// over the display, or by a lost connection; none of those returns here.
// Returns the exit status 1 when the loop cannot be set up. The display
// must be open and the settings read.
int RunEventLoop();

}  // namespace corvale::app
