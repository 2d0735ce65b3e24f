// The repeating timer that drives the ticks.
#pragma once

namespace corvale::x11app {

// A timer descriptor that becomes readable every intervalMs milliseconds on
// the monotonic clock, on a fixed schedule: a late wake does not push the
// later ones back. -1 on failure.
int OpenTickTimer(int intervalMs);

// Consumes the expirations since the last call; returns how many there
// were (more than one when ticks were missed).
unsigned long long TakeExpirations(int timerFd);

}  // namespace corvale::x11app
