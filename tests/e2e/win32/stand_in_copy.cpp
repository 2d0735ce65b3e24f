// Another program of the session, doing to corvale.exe's shared objects
// what any program could, so the end-to-end tests can see what a starting
// corvale.exe does with them. It has no window and waits until it is ended.
//
//   stand_in_copy forger     writes its own id and creation time into the
//                            record of the running copy, as if it were one
//   stand_in_copy stranger   the right id but another creation time, as
//                            when the copy has ended and a later process
//                            got its id
//   stand_in_copy hold-turn  takes the turn of copies taking over and never
//                            gives it back
//
// Prints "ready" once done. Exit code 2 when the object cannot be made, 3
// on a bad verb.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "app/win32/newest_copy.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 3;
  if (std::wcscmp(argv[1], L"hold-turn") == 0) {
    HANDLE turn = CreateMutexW(nullptr, TRUE, corvale::app::kTakeOverTurnName);
    if (turn == nullptr) return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
  }
  const bool forger = std::wcscmp(argv[1], L"forger") == 0;
  if (!forger && std::wcscmp(argv[1], L"stranger") != 0) return 3;

  HANDLE record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     sizeof(corvale::app::TRunningCopy), corvale::app::kRunningCopyName);
  if (record == nullptr) return 2;
  auto* running = static_cast<corvale::app::TRunningCopy*>(
      MapViewOfFile(record, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(corvale::app::TRunningCopy)));
  if (running == nullptr) return 2;

  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  if (!forger) created.dwLowDateTime ^= 1;
  running->ProcessId = GetCurrentProcessId();
  running->Created = created;
  std::printf("ready\n");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
