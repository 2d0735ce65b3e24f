// Puts itself in corvale.exe's record of the running copy, has no window,
// and waits until it is ended, so the end-to-end tests can see what a
// starting corvale.exe does with a copy that does not close when asked, and
// with a record that names another process.
//
//   stand_in_copy hung       a true record: a running copy that hangs
//   stand_in_copy stranger   the right id but another creation time, as
//                            when the copy has ended and a later process
//                            got its id
//
// Prints "ready" once the record is written. Exit code 2 when the record
// cannot be made, 3 on a bad verb.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "app/win32/newest_copy.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 3;
  const bool hung = std::wcscmp(argv[1], L"hung") == 0;
  if (!hung && std::wcscmp(argv[1], L"stranger") != 0) return 3;

  HANDLE record = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     sizeof(corvale::app::TRunningCopy), corvale::app::kRunningCopyName);
  if (record == nullptr) return 2;
  auto* running = static_cast<corvale::app::TRunningCopy*>(
      MapViewOfFile(record, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(corvale::app::TRunningCopy)));
  if (running == nullptr) return 2;

  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  if (!hung) created.dwLowDateTime ^= 1;
  running->ProcessId = GetCurrentProcessId();
  running->Created = created;
  std::printf("ready\n");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
