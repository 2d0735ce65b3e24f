// How both Linux programs end on a signal.
#pragma once

namespace corvale::os {

// SIGTERM, SIGINT and SIGHUP end the program at once, with exit status 0,
// wherever it is: it keeps nothing worth saving, and a call into Xlib or a
// write to the shell can block for as long as the other side likes. They
// are unblocked in case the parent left them blocked. SIGPIPE is ignored,
// so a write to a peer that has gone away fails instead of killing the
// program. Call it first thing in main.
void EndOnSignals();

}  // namespace corvale::os
