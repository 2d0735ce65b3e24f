// One copy per display, and the newest one wins: the X way, a manager
// selection per screen (as compositors hold _NET_WM_CM_Sn). Starting the
// program again, with other words, is how its settings change.
#pragma once

#include <sys/types.h>

namespace corvale::app {

// Takes the selection _CORVALE_S<screen> of the open display's default
// screen for a small unmapped window of ours, with the server's time, and
// announces it (ICCCM's MANAGER message on the root window). A copy that
// held it sees it go and ends with exit status 0 at its next event. False
// when a newer copy took it first: this one should end, quietly.
bool TakeOverDisplay();

// Whether a copy holds the open display's selection, found without taking
// it or disturbing the copy in any way. pid is that copy's process id, as
// it put it on its window (_NET_WM_PID), when the window names this
// machine (WM_CLIENT_MACHINE) and that process is a corvale; otherwise 0:
// a pid of another machine, or one any client put there, is no one's to read.
bool FindRunningCopy(pid_t& pid);

}  // namespace corvale::app
