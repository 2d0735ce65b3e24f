#include "app/win32/tick_guard.h"

namespace corvale::app {
namespace {

TFaultReport Report = ShowFaultBox;
bool Reported = false;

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

// __try/__except is a Microsoft extension, and the reason for -fms-extensions.
#pragma clang diagnostic ignored "-Wlanguage-extension-token"

// The handler is reached through a pointer from here, so its code is always
// a call inside the guarded range: a fault in it, however deep, is caught.
void RunGuarded(void (*handler)(void* context), void* context) {
  DWORD code = 0;
  __try {
    handler(context);
  } __except (code = GetExceptionCode(), EXCEPTION_EXECUTE_HANDLER) {
    ReportOnce(code);
  }
}

}  // namespace corvale::app
