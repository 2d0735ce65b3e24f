// The process's command line and the tick clock on the Win32 API.
#include <windows.h>

#include "core/platform_seam.h"

namespace corvale::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

// Windows keeps the command line for the life of the process.
std::u16string_view GetCommandLineW() {
  const wchar_t* text = ::GetCommandLineW();
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(::lstrlenW(text))};
}

// Milliseconds since boot: it never steps back when the user or the time
// service changes the wall clock.
std::int64_t ReadClockMs() { return static_cast<std::int64_t>(::GetTickCount64()); }

}  // namespace corvale::platform
