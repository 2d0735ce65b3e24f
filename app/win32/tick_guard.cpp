#include "app/win32/tick_guard.h"

#include <cstdint>

namespace corvale::app {
namespace {

TFaultReport Report = ShowFaultBox;
bool Reported = false;
bool GuardChecked = false;

const wchar_t* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return L"an access violation";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return L"an integer division by zero";
    case EXCEPTION_INT_OVERFLOW: return L"an integer overflow";
    case EXCEPTION_STACK_OVERFLOW: return L"a stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return L"an illegal instruction";
    default: return L"an unexpected exception";
  }
}

void ReportOnce(DWORD code) {
  // Marked before the box is up: the box runs its own message loop, where
  // the next ticks go on and may fault too.
  if (Reported) return;
  Reported = true;
  wchar_t text[256];
  DescribeFault(code, text, 256);
  Report(text);
}

// The last word before the process ends: shown even after an earlier
// fault was, since nothing else will tell the user why Corvale is gone.
void ReportFatal(DWORD code) {
  wchar_t text[256];
  wsprintfW(text,
            L"Corvale met %s (exception 0x%08lX) while checking the cursor "
            L"and cannot go on safely. It ends; start it again to carry on.",
            FaultName(code), code);
  Report(text);
}

}  // namespace

void ShowFaultBox(const wchar_t* message) {
  MessageBoxW(nullptr, message, L"Corvale", MB_OK | MB_ICONERROR);
}

void SetFaultReport(TFaultReport report) { Report = report; }

void DescribeFault(DWORD code, wchar_t* text, int size) {
  wchar_t full[256];
  wsprintfW(full,
            L"Corvale met %s (exception 0x%08lX) while checking the cursor. "
            L"It goes on; this message is not shown again until it is restarted.",
            FaultName(code), code);
  lstrcpynW(text, full, size);
}

// A stack overflow uses up the guard page below the stack: Windows turns it
// into an ordinary page to give the exception room, and the next overflow
// would meet no guard and end the process without a word. The guard goes
// back on the lowest page in use, but never into the room kept at the
// bottom for raising the overflow, and always below this frame. (Wine
// starts a thread with its guard on the last page but one, where an
// overflow has no room to be raised: the first call moves it up.)
bool RestoreStackGuard() {
  volatile char here = 0;
  char* const frame = const_cast<char*>(&here);
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(frame, &region, sizeof region) == 0) return false;
  char* const bottom = static_cast<char*>(region.AllocationBase);
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::uintptr_t page = system.dwPageSize;
  ULONG guarantee = 0;  // 0 asks for the current size and changes nothing
  if (!SetThreadStackGuarantee(&guarantee)) guarantee = 0;

  // The lowest committed page: above it the stack was in use, below it
  // only reserved.
  char* at = bottom;
  for (;;) {
    if (VirtualQuery(at, &region, sizeof region) == 0 || region.AllocationBase != bottom) return false;
    if (region.State == MEM_COMMIT) break;
    at = static_cast<char*>(region.BaseAddress) + region.RegionSize;
  }
  if ((region.Protect & PAGE_GUARD) != 0) return true;  // no overflow took it

  char* guard = static_cast<char*>(region.BaseAddress);
  char* const lowest = bottom + (guarantee + page - 1) / page * page + 4 * page;
  if (guard < lowest) guard = lowest;
  char* const framePage = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(frame) & ~(page - 1));
  if (guard >= framePage) return false;
  // Committing is a no-op for a page in use, and makes a reserved one usable.
  if (VirtualAlloc(guard, page, MEM_COMMIT, PAGE_READWRITE) == nullptr) return false;
  DWORD previous = 0;
  if (!VirtualProtect(guard, page, PAGE_READWRITE | PAGE_GUARD, &previous)) return false;
  // The stack's limit as the thread records it, as Windows keeps it when it
  // moves the guard: stack probes take every page below it for unused, and
  // would otherwise step over the guard.
  reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackLimit = guard + page;
  return true;
}

// __try/__except is a Microsoft extension, and the reason for -fms-extensions.
#pragma clang diagnostic ignored "-Wlanguage-extension-token"

// The handler is reached through a pointer from here, so its code is always
// a call inside the guarded range: a fault in it, however deep, is caught.
// The stack's guard page is checked before the first run. After a stack
// overflow it goes back before anything else runs (the report's message box
// runs ticks of its own); if it cannot, the process ends now, with a
// message, rather than at the next overflow without one.
void RunGuarded(void (*handler)(void* context), void* context) {
  if (!GuardChecked) {
    GuardChecked = true;
    RestoreStackGuard();
  }
  DWORD code = 0;
  __try {
    handler(context);
  } __except (code = GetExceptionCode(), EXCEPTION_EXECUTE_HANDLER) {
    if (code == EXCEPTION_STACK_OVERFLOW && !RestoreStackGuard()) {
      ReportFatal(code);
      ExitProcess(code);
    }
    ReportOnce(code);
  }
}

}  // namespace corvale::app
