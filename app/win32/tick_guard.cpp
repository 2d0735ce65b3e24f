#include "tick_guard.h"

#include <windows.h>

namespace corvale {

void ShowErrorBox(const char* message) {
  // A fixed buffer: reporting an error must not need memory of its own.
  // Overlong text is cut; a character cut in half shows as a replacement.
  constexpr int kMaxBytes = 511;
  int bytes = 0;
  while (bytes < kMaxBytes && message[bytes] != '\0') ++bytes;
  wchar_t text[kMaxBytes + 1];
  const int length = MultiByteToWideChar(CP_UTF8, 0, message, bytes, text, kMaxBytes);
  text[length] = L'\0';
  MessageBoxW(nullptr, text, L"Corvale", MB_OK | MB_ICONERROR);
}

void ReportError(TErrorReport report, const char* message) noexcept {
  static bool reporting = false;
  if (reporting) return;
  reporting = true;
  report(message);
  reporting = false;
}

}  // namespace corvale
