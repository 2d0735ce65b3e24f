// One copy of corvale.exe per logged-in session, and the newest one runs:
// a copy that starts asks the one already running to close, as taskkill
// does, waits for it to end, and then runs with its own words. Restarting
// it with other words is how its settings change.
#pragma once

#include <windows.h>

namespace corvale::app {

// Local\: one of each per logged-in session. The mutex is held by the copy
// taking over; the record names the copy that runs.
inline constexpr wchar_t kTakeOverTurnName[] = L"Local\\Corvale.TakeOverTurn";
inline constexpr wchar_t kRunningCopyName[] = L"Local\\Corvale.RunningCopy";

// Who runs: the process id and creation time of the running copy, kept in
// a session-local shared record. The creation time tells that copy from a
// later process that got the same id.
struct TRunningCopy {
  DWORD ProcessId;
  FILETIME Created;
};

class TSessionCopy {
 public:
  TSessionCopy() = default;
  ~TSessionCopy();
  TSessionCopy(const TSessionCopy&) = delete;
  TSessionCopy& operator=(const TSessionCopy&) = delete;

  // Waits for this copy's turn among copies starting at the same time, then
  // ends the copy already running, if any: a process started from this
  // very file, never another one the record names. False when this copy
  // must not run: the turn never came, or a copy runs that it may not end
  // (one started with higher rights). A message box says which.
  bool TakeOver();

  // Records this process as the running copy, now that its windows exist,
  // and hands the turn to the next copy that starts.
  void Publish();

 private:
  HANDLE turn_ = nullptr;     // mutex, held from TakeOver to Publish
  bool holdsTurn_ = false;
  HANDLE record_ = nullptr;   // the shared record, open for the process's life
  TRunningCopy* running_ = nullptr;
};

}  // namespace corvale::app
