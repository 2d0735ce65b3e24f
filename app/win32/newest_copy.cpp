#include "app/win32/newest_copy.h"

namespace corvale::app {
namespace {

// A copy ahead in the queue needs at most the close wait and the forced
// end below; the turn waits for a few of those.
constexpr DWORD kTurnWaitMs = 30000;
// A running copy leaves its message loop on the next message it takes.
constexpr DWORD kCloseWaitMs = 5000;
constexpr DWORD kEndWaitMs = 2000;
// The exit code of a copy that did not close when asked and was ended.
constexpr UINT kForcedExitCode = 1;

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

FILETIME CreationTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(process, &created, &exited, &kernel, &user);
  return created;
}

// The close request taskkill sends: WM_CLOSE to every top-level window of
// the process.
BOOL CALLBACK PostClose(HWND window, LPARAM processId) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

enum class TEnded { Yes, NotAllowed };

// Full image paths of this process and of the one named in the record.
// Static, so the frame stays small (no C runtime to probe a large one).
wchar_t OwnImage[32768];
wchar_t OtherImage[32768];

bool ImagePath(HANDLE process, wchar_t* path) {
  DWORD size = 32768;
  return QueryFullProcessImageNameW(process, 0, path, &size) != FALSE;
}

// The record is shared with every program of the session, and any of them
// can write a pid into it: only a process started from this very file is a
// copy of ours.
bool RunsThisProgram(HANDLE process) {
  if (!ImagePath(GetCurrentProcess(), OwnImage) || !ImagePath(process, OtherImage)) return false;
  return CompareStringOrdinal(OwnImage, -1, OtherImage, -1, TRUE) == CSTR_EQUAL;
}

// Asks a running copy to close and waits for it to end. One that does not
// end in time hangs; it keeps nothing to save, so it is ended.
TEnded CloseCopy(DWORD processId) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
  // Ours, but started with higher rights.
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED ? TEnded::NotAllowed : TEnded::Yes;
  EnumWindows(PostClose, static_cast<LPARAM>(processId));
  if (WaitForSingleObject(process, kCloseWaitMs) == WAIT_TIMEOUT) {
    TerminateProcess(process, kForcedExitCode);
    WaitForSingleObject(process, kEndWaitMs);
  }
  CloseHandle(process);
  return TEnded::Yes;
}

// Ends the recorded copy, if the record names one. A process this copy may
// not even look at is not a copy of ours; neither is a later process with
// a recycled id, nor another program whose id was written here.
TEnded EndRunningCopy(const TRunningCopy& copy) {
  if (copy.ProcessId == 0 || copy.ProcessId == GetCurrentProcessId()) return TEnded::Yes;
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, copy.ProcessId);
  if (process == nullptr) return TEnded::Yes;
  // The handle held open keeps the id from being given to another process
  // while the copy is asked to close.
  TEnded ended = TEnded::Yes;
  if (SameTime(CreationTime(process), copy.Created) && RunsThisProgram(process)) {
    ended = CloseCopy(copy.ProcessId);
  }
  CloseHandle(process);
  return ended;
}

// Another program holds the turn and never gives it up: without a word the
// user would wonder why Corvale does not start.
void SayTurnNeverCame() {
  MessageBoxW(nullptr,
              L"Corvale could not start: another program has kept it waiting for its turn "
              L"for 30 seconds.\n\n"
              L"Log off and on again, then start Corvale again.",
              L"Corvale", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// A copy with higher rights (one an elevated program started) can be ended
// only from Task Manager or by logging off: this copy would otherwise end
// without a word, and the user would wonder why the new words do nothing.
void SayHigherRightsCopyRuns() {
  MessageBoxW(nullptr,
              L"Corvale is already running with administrator rights, so this copy cannot "
              L"replace it and ends now.\n\n"
              L"To start Corvale with new words, end corvale.exe in Task Manager (Details, "
              L"End task) or log off and on again, then start Corvale again.",
              L"Corvale", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace

TSessionCopy::~TSessionCopy() {
  if (holdsTurn_) ReleaseMutex(turn_);
  if (running_ != nullptr) UnmapViewOfFile(running_);
  if (record_ != nullptr) CloseHandle(record_);
  if (turn_ != nullptr) CloseHandle(turn_);
}

bool TSessionCopy::TakeOver() {
  // A copy with higher rights made these objects: this one cannot open
  // them, nor close that copy, and two copies must not run.
  turn_ = CreateMutexW(nullptr, FALSE, kTakeOverTurnName);
  if (turn_ == nullptr) {
    if (GetLastError() == ERROR_ACCESS_DENIED) SayHigherRightsCopyRuns();
    return false;
  }
  const DWORD waited = WaitForSingleObject(turn_, kTurnWaitMs);
  // Abandoned: a copy ended while taking over; the turn is ours now.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    SayTurnNeverCame();
    return false;
  }
  holdsTurn_ = true;

  record_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                               sizeof(TRunningCopy), kRunningCopyName);
  if (record_ == nullptr) return false;
  running_ = static_cast<TRunningCopy*>(
      MapViewOfFile(record_, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(TRunningCopy)));
  if (running_ == nullptr) return false;
  // A new record is all zeros: no copy runs.
  if (EndRunningCopy(*running_) == TEnded::Yes) return true;
  // The turn goes to the next copy before the message waits for the user.
  ReleaseMutex(turn_);
  holdsTurn_ = false;
  SayHigherRightsCopyRuns();
  return false;
}

void TSessionCopy::Publish() {
  if (running_ != nullptr) {
    running_->ProcessId = GetCurrentProcessId();
    running_->Created = CreationTime(GetCurrentProcess());
  }
  if (holdsTurn_) ReleaseMutex(turn_);
  holdsTurn_ = false;
}

}  // namespace corvale::app
