// Delivers this thread's window messages while a test waits, so the hidden
// windows' timer ticks as it does in corvale.exe's message loop.
#pragma once

#include <windows.h>

namespace corvale::app {

// Delivers this thread's messages for the given time.
inline void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

// Delivers messages until done() holds; gives up after a few seconds.
template <class Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 100 && !done(); ++i) PumpFor(50);
  return done();
}

}  // namespace corvale::app
