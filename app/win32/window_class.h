// Registers a window class the first time a window of it is made, so the
// windows can be made again in the same process (the tests do).
#pragma once

#include <windows.h>

namespace corvale {

inline void RegisterClassOnce(const WNDCLASSEXW& windowClass) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
  RegisterClassExW(&windowClass);
}

}  // namespace corvale
