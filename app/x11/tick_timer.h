// The repeating timer that drives the ticks while the pointer moves.
#pragma once

namespace corvale::x11app {

// A timer descriptor, not yet running. -1 on failure.
int OpenTickTimer();

// Makes the timer readable every intervalMs milliseconds on the monotonic
// clock, the first time one interval from now, on a fixed schedule: a late
// wake does not push the later ones back. Expirations not yet taken are
// dropped.
bool StartTickTimer(int timerFd, int intervalMs);

// Stops the timer; expirations not yet taken are dropped.
void StopTickTimer(int timerFd);

// Consumes the expirations since the last call; returns how many there
// were (more than one when ticks were missed).
unsigned long long TakeExpirations(int timerFd);

}  // namespace corvale::x11app
